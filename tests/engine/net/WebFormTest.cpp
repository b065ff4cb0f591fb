// WebForm: fields keep their order and are encoded byte for byte as a browser form post would be.
#include <gtest/gtest.h>

#include "engine/net/WebForm.h"

namespace {

TEST(WebForm, EncodesFieldsInOrderWithFormEscapes) {
    fe::WebForm form;
    form.AddField("id", 42);
    form.AddField("uuid", "ab-c_d.e*~");
    form.AddField("ownerName", "ブタ a+b&c=d%");
    form.AddField("empty", "");
    form.AddField("id", -7);
    EXPECT_EQ(form.Encode(),
              "id=42&uuid=ab-c_d.e*%7E&ownerName=%E3%83%96%E3%82%BF+a%2Bb%26c%3Dd%25&empty=&id=-7");
}

TEST(WebForm, EmptyFormEncodesToNothingAndNamesAreEscapedToo) {
    EXPECT_EQ(fe::WebForm{}.Encode(), "");
    fe::WebForm form;
    form.AddField("a b", "\n");
    EXPECT_EQ(form.Encode(), "a+b=%0A");
}

}  // namespace
