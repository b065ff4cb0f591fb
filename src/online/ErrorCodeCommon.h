// The error popup's fixed texts, one per code; "/" separates the title from the lines below it.
#pragma once

#include <optional>
#include <string_view>

namespace game {

struct ErrorCodeCommon {
    static constexpr std::string_view ERROR100 = "通信に失敗しました/電波の良いところで/再度お試し下さい";
    static constexpr std::string_view ERROR101 =
        "エラー発生/問題が解決しない場合は/サポートにお問合わせ下さい";
    static constexpr std::string_view ERROR102 = "この名前は使えません/名前が長すぎます";
    static constexpr std::string_view ERROR103 = "この名前は使えません";
    static constexpr std::string_view ERROR104 =
        "新しいバージョンが/公開されました。/アップデートをお願いします";
    static constexpr std::string_view ERROR105 =
        "認証に失敗しました/問題が解決しない場合は/サポートにお問合わせ下さい";
    static constexpr std::string_view ERROR106 =
        "/前回ログインから1日以上経過したため/タイトル画面に戻ります";

    // The text of a code from 100 to 106; none for any other code.
    static std::optional<std::string_view> Text(int error_code);
};

}  // namespace game
