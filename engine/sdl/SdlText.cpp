// SdlText: font discovery, line layout and glyph rasterization.
#include "engine/sdl/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "engine/core/App.h"
#include "engine/core/Log.h"

namespace fe {
namespace {

// One font per style (bold, italic, outline); more than this and they are all closed and opened anew.
constexpr int kMaxOpenFonts = 16;
// The size the faces are opened at ahead of use; the first use sets its own.
constexpr int kOpenAheadSize = 32;

// The query is also written to the first line of the remembered file, so changing this name makes
// the old answer there fail to match and fontconfig is asked again.
constexpr const char* kFontQuery = "Noto Sans CJK JP";

// Where fontconfig's answer is kept: the data directory of the running app, if any.
std::filesystem::path RememberedFontsFile() {
    // An empty path turns remembering off: Recall then reports nothing and Remember returns
    // without writing, so code running without an App still finds its fonts.
    if (!App::HasCurrent() || App::Current().config().dataDir.empty()) return {};
    return App::Current().config().dataDir / "fonts.txt";
}

// A file's size and time of writing, empty when it is missing: a remembered font holds while they match.
std::string FileStamp(const std::string& path) {
    // The error_code overloads keep a missing file from throwing. The time is a raw clock count,
    // used only for comparing stamps as text.
    std::error_code ec;
    const auto      size = std::filesystem::file_size(path, ec);
    if (ec) return {};
    const auto written = std::filesystem::last_write_time(path, ec);
    if (ec) return {};
    return std::to_string(size) + ":" + std::to_string(written.time_since_epoch().count());
}

// ---- UTF-8 ----

char32_t DecodeAt(std::string_view s, std::size_t& i) {
    // Needs i < s.size(). It moves i on by at least one byte, so a caller's loop ends even on
    // malformed text: a byte that is no valid lead counts as one character, and a sequence cut off
    // by the end of the string stops there. Bytes E3 81 82 give 3, then 0xC1, then U+3042.
    const auto  c0 = static_cast<unsigned char>(s[i]);
    const int   n = c0 < 0x80 ? 1 : (c0 >> 5) == 6 ? 2 : (c0 >> 4) == 14 ? 3 : (c0 >> 3) == 30 ? 4 : 1;
    char32_t    cp = n == 1 ? c0 : n == 2 ? (c0 & 0x1f) : n == 3 ? (c0 & 0x0f) : (c0 & 0x07);
    std::size_t j = i + 1;
    for (int k = 1; k < n && j < s.size(); ++k, ++j)
        cp = (cp << 6) | (static_cast<unsigned char>(s[j]) & 0x3f);
    i = j;
    return cp;
}

// Scripts written without spaces: a line may break between any two of their characters.
bool BreaksAnywhere(char32_t c) {
    // The ranges also take in marks such as U+3001 and the blank U+3000, so Tokenize handles
    // blanks first and asks NoLineStart as well before it allows a break.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || c >= 0x20000;
}

// Marks that must not begin a line; they stay with the character before them.
bool NoLineStart(char32_t c) {
    static constexpr char32_t kMarks[] = {
        U'、', U'。', U'，', U'．', U'・', U'：', U'；', U'？', U'！', U'ー', U'）', U'」', U'』', U'】',
        U'〕', U'〉', U'》', U'ぁ', U'ぃ', U'ぅ', U'ぇ', U'ぉ', U'っ', U'ゃ', U'ゅ', U'ょ', U'ァ', U'ィ',
        U'ゥ', U'ェ', U'ォ', U'ッ', U'ャ', U'ュ', U'ョ', U'…',  U'!',  U'?',  U'.',  U',',  U')'};
    return std::find(std::begin(kMarks), std::end(kMarks), c) != std::end(kMarks);
}

using Span = draw::Span;

// ---- layout ----

struct Token {
    // The smallest unit the layout moves to another line. span is an index into the caller's
    // spans, from which colour, size and style are read; a newline token has no text.
    std::string text;
    std::size_t span = 0;
    bool        newline = false;
    bool        space = false;
};

// Splits the spans at the places where a line may break. The result holds no sizes, so one token
// list serves every trial of the best fit. "漢字、 ok" becomes 漢, 字、, a blank and ok.
std::vector<Token> Tokenize(const std::vector<Span>& spans) {
    std::vector<Token> tokens;
    for (std::size_t s = 0; s < spans.size(); ++s) {
        const std::string_view text = spans[s].text;
        Token                  word{{}, s, false, false};
        // Tokens are pushed as copies, so word keeps its span index and is used again for the next
        // word. An empty word pushes nothing, which makes flushing twice harmless.
        const auto             flushWord = [&] {
            if (!word.text.empty()) tokens.push_back(word);
            word.text.clear();
        };
        std::size_t i = 0;
        while (i < text.size()) {
            const std::size_t      start = i;
            const char32_t         c = DecodeAt(text, i);
            const std::string_view piece = text.substr(start, i - start);
            if (c == '\n') {
                flushWord();
                tokens.push_back({{}, s, true, false});
            } else if (c == ' ' || c == '\t' || c == 0x3000) {
                flushWord();
                // A tab is laid out as one ordinary space; the wide blank keeps its own character
                // and so its own width.
                tokens.push_back({std::string(c == '\t' ? std::string_view(" ") : piece), s, false, true});
            } else if (NoLineStart(c) && word.text.empty() && !tokens.empty() && !tokens.back().newline &&
                       !tokens.back().space && tokens.back().span == s) {
                // A mark right after a character that was already flushed is glued to that token.
                // If a word is still being gathered, or the token before is a blank, a newline or
                // from another span, the mark goes into word below instead.
                tokens.back().text += piece;
            } else if (BreaksAnywhere(c) && !NoLineStart(c)) {
                flushWord();
                word.text = std::string(piece);
                flushWord();
            } else {
                word.text += piece;
            }
        }
        // A token belongs to one span, so the word in hand ends with its span even when the next
        // span goes on without a blank.
        flushWord();
    }
    return tokens;
}

// While a line is being filled, the x of its pieces counts from the line's own start and y is 0;
// the last loop of LayoutAt turns both into output positions.
struct Line {
    std::vector<TextPiece> pieces;
    float                  width = 0;
    float                  ascent = 0;
    float                  skip = 0;
};

// Measures at whatever size the face has now, so it must follow the Get for that size directly. A
// missing font, empty text or a failed measurement counts as width 0.
float Width(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (!font || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

TextLayout LayoutAt(const std::vector<Span>& spans, const std::vector<Token>& tokens, Rect box,
                    const draw::TextStyle& style, float factor) {
    TextLayout out;
    out.fontSize = std::max(1, static_cast<int>(std::lround(style.fontSize * factor)));
    Fonts&     fonts = Fonts::Shared();
    const auto sizeOf = [&](const Span& s) {
        return std::max(1, static_cast<int>(std::lround(s.size * factor)));
    };
    // Without a font the layout comes back with no pieces and a zero extent.
    if (!fonts.Get(out.fontSize, style.bold, style.italic)) return out;
    // The base style gives each line its least height, so a line with no pieces still takes up
    // room.
    const Fonts::Metrics base = fonts.MetricsOf(out.fontSize, style.bold, style.italic);

    std::vector<Line> lines(1);
    const auto        endLine = [&] {
        Line& line = lines.back();
        // Pieces made up only of blanks are taken off the end of a finished line, so that they
        // don't shift centred or right-aligned text. The bytes E3 80 80 are the wide blank U+3000.
        while (!line.pieces.empty() &&
               line.pieces.back().text.find_first_not_of(" \xe3\x80\x80") == std::string::npos) {
            line.width -= line.pieces.back().width;
            line.pieces.pop_back();
        }
        lines.emplace_back();
    };
    for (const Token& t : tokens) {
        if (t.newline) {
            endLine();
            continue;
        }
        const Span& span = spans[t.span];
        const int   size = sizeOf(span);
        TTF_Font*   font = fonts.Get(size, span.bold, span.italic);
        if (!font) continue;
        const float w = Width(font, t.text);
        // Blanks that would open a line are dropped, except on the first line, which keeps its
        // indentation.
        if (t.space && lines.back().pieces.empty() && lines.size() > 1) continue;
        // A blank never causes a wrap, and neither does a token on a line of zero width, so a word
        // wider than the box gets its own line and sticks out rather than looping or leaving an
        // empty line. The half pixel absorbs rounding: in a box 100 wide, 80 + 20 stays and 80 +
        // 21 wraps.
        if (style.wrap && !t.space && lines.back().width > 0 && lines.back().width + w > box.width + 0.5f)
            endLine();
        // Taken only after the possible endLine, which grows the vector and may move its lines.
        Line& line = lines.back();
        // Neighbouring tokens of the same look become one piece, which means fewer pieces to
        // rasterize. Its width is the sum of the widths measured token by token.
        if (!line.pieces.empty() && line.pieces.back().size == size && line.pieces.back().bold == span.bold &&
            line.pieces.back().italic == span.italic && line.pieces.back().color == span.color) {
            line.pieces.back().text += t.text;
            line.pieces.back().width += w;
        } else {
            // x is the line's width before this token is added. MetricsOf may change the size of
            // the shared face, which does no harm here because the token has already been
            // measured.
            line.pieces.push_back({t.text, span.color, size, span.bold, span.italic, line.width, 0, w,
                                   static_cast<float>(fonts.MetricsOf(size, span.bold, span.italic).height)});
        }
        line.width += w;
    }

    float y = 0;
    for (Line& line : lines) {
        line.ascent = static_cast<float>(base.ascent);
        line.skip = static_cast<float>(base.lineSkip);
        for (const TextPiece& p : line.pieces) {
            const Fonts::Metrics m = fonts.MetricsOf(p.size, p.bold, p.italic);
            line.ascent = std::max(line.ascent, static_cast<float>(m.ascent));
            line.skip = std::max(line.skip, static_cast<float>(m.lineSkip));
        }
        out.extent.x = std::max(out.extent.x, line.width);
    }
    // Line spacing applies between lines, not after the last one: three lines of skip 20 at
    // spacing 1.5 take 30 + 30 + 20 = 80.
    for (std::size_t i = 0; i < lines.size(); ++i)
        out.extent.y += i + 1 < lines.size() ? lines[i].skip * style.lineSpacing : lines[i].skip;

    // The alignment is read as a cell of a three by three grid, row by row, so the enum's order
    // matters: value 5 gives column 2 (right) and row 1 (middle).
    const int   align = static_cast<int>(style.align);
    const int   column = align % 3, row = align / 3;
    // The offset goes negative when the text is taller than the box: 120 in a box of 100 starts at
    // -10 when centred, overflowing equally above and below.
    const float top = row == 0 ? 0 : row == 1 ? (box.height - out.extent.y) / 2 : box.height - out.extent.y;
    y = top;
    for (Line& line : lines) {
        const float left = column == 0   ? 0
                           : column == 1 ? (box.width - line.width) / 2
                                         : box.width - line.width;
        for (TextPiece& p : line.pieces) {
            p.x += box.x + left;
            // Puts all pieces of a line on one baseline: with a line ascent of 30, a piece whose
            // own ascent is 20 is placed 10 lower.
            p.y = box.y + y + line.ascent -
                  static_cast<float>(fonts.MetricsOf(p.size, p.bold, p.italic).ascent);
            out.pieces.push_back(std::move(p));
        }
        y += line.skip * style.lineSpacing;
    }
    return out;
}

// The same half pixel of slack as in the wrapping test, so a line that was allowed to stay whole
// does not then fail the fit.
bool Fits(const TextLayout& layout, Rect box) {
    return layout.extent.y <= box.height + 0.5f && layout.extent.x <= box.width + 0.5f;
}

// Blends an ARGB/RGBA glyph surface, tinted, into a bitmap at (left, top).
void BlendSurface(SDL_Surface* surface, Color tint, Bitmap& into, int left, int top) {
    // RGBA32 means the bytes lie in memory as R, G, B, A on any machine, so alpha is byte 3. Only
    // alpha is read; the colour comes from tint.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, since a surface may pad them beyond four bytes a pixel.
        const auto* row =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const std::uint8_t a = row[x * 4 + 3];
            if (a) into.Blend(left + x, top + y, tint, a / 255.0f);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

}  // namespace

// ---- Fonts ----

Fonts& Fonts::Shared() {
    static Fonts fonts;
    return fonts;
}

// The faces must be closed while SDL_ttf is still running, and TTF_Quit is owed only if TTF_Init
// succeeded.
Fonts::~Fonts() {
    CloseAll();
    if (ttfReady_) TTF_Quit();
}

// The opening thread writes opened_ without a lock, so nothing may read that map before the join.
// Once joined, the thread is no longer joinable and further calls return at once.
void Fonts::FinishOpening() {
    if (!opening_.joinable()) return;
    opening_.join();
    // merge moves over only the styles open_ lacks; whatever stays behind is a second face of a
    // style already open and has to be closed here.
    open_.merge(opened_);
    for (auto& [key, open] : opened_) TTF_CloseFont(open.font);  // keys opened meanwhile on this thread
    opened_.clear();
}

void Fonts::OpenInBackground() {
    // Resolving first starts SDL_ttf and settles the face names that the new thread will read.
    Resolve();
    if (regular_.path.empty() || opening_.joinable()) return;
    // The missing styles are picked out here so that the thread never looks at open_; it writes to
    // opened_ alone.
    std::vector<bool> styles;
    for (const bool bold : {false, true})
        if (!open_.contains({bold, false, 0})) styles.push_back(bold);
    try {
        opening_ = std::thread([this, styles] {
            for (const bool bold : styles)
                if (TTF_Font* const font = OpenFace(kOpenAheadSize, bold, false, 0))
                    opened_.emplace(StyleKey{bold, false, 0}, OpenFont{font, kOpenAheadSize});
        });
    } catch (const std::system_error&) {
        // No thread to spare: each face opens when it is first used.
    }
}

// Every TTF_Font pointer handed out earlier is dead after this. The join comes first so that faces
// opened in the background are closed too.
void Fonts::CloseAll() {
    FinishOpening();
    for (auto& [key, open] : open_) TTF_CloseFont(open.font);
    open_.clear();
    metrics_.clear();
}

// The faces go before the name changes, because the opening thread may still be reading the old
// one. Clearing resolved_ makes the next use search again, and that also brings text back after a
// face failed to open.
void Fonts::SetFontFile(std::string path) {
    CloseAll();
    override_ = std::move(path);
    resolved_ = false;
    ++generation_;
}

// Also turns false after Get fails to open a face, since that clears the face names.
bool Fonts::available() {
    Resolve();
    return !regular_.path.empty();
}

const std::string& Fonts::file() {
    Resolve();
    return regular_.path;
}

bool Fonts::HasGlyph(char32_t codepoint) {
    // Which glyphs a face has does not depend on its size, so any size would do, but this call
    // leaves the shared regular face at 24.
    TTF_Font* font = Get(24);
    return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codepoint));
}

void Fonts::Resolve() {
    // Must come before any change to the face names. As Get passes through here, this is also
    // where the first use waits for the background opening.
    FinishOpening();
    if (resolved_) return;
    // Set before the search, so a failure is logged once and not repeated on every call; only
    // SetFontFile clears it.
    resolved_ = true;
    regular_ = bold_ = {};
    if (!ttfReady_) {
        if (TTF_Init() != 0) {
            Log::Write(std::string("Text is off: SDL_ttf did not start: ") + TTF_GetError());
            return;
        }
        ttfReady_ = true;
    }
    // An empty variable counts as unset. A file named by hand serves as both regular and bold, so
    // OpenFace makes its bold artificially; whether it opens at all shows only in Get.
    const char* env = std::getenv("FERRUMO_FONT");
    if (env && *env)
        regular_ = bold_ = {env, 0};
    else if (!override_.empty())
        regular_ = bold_ = {override_, 0};
    else if (Recall())
        return;
    else if (FcInit()) {
        const auto match = [](const char* pattern) {
            Face       face;
            FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
            if (!pat) return face;
            FcConfigSubstitute(nullptr, pat, FcMatchPattern);
            FcDefaultSubstitute(pat);
            FcResult   result = FcResultNoMatch;
            FcPattern* found = FcFontMatch(nullptr, pat, &result);
            FcChar8*   file = nullptr;
            int        index = 0;
            // The file name belongs to the found pattern, so it is copied into face before the
            // pattern is destroyed. The index picks a face within a font collection.
            if (found && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) {
                face.path = reinterpret_cast<const char*>(file);
                if (FcPatternGetInteger(found, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
            }
            if (found) FcPatternDestroy(found);
            FcPatternDestroy(pat);
            return face;
        };
        regular_ = match(kFontQuery);
        bold_ = match((std::string(kFontQuery) + ":bold").c_str());
        if (bold_.path.empty()) bold_ = regular_;
        // Only the file names are kept; fontconfig's tables can go.
        FcFini();
        if (!regular_.path.empty()) Remember();
    }
    if (regular_.path.empty()) Log::Write("Text is off: no font was found (set FERRUMO_FONT to a font file)");
}

// Expects the query line, then one line each for regular and bold: index, tab, stamp, tab, path.
// Any mismatch returns false with the faces unchanged, and Resolve goes on to ask fontconfig.
bool Fonts::Recall() {
    const std::filesystem::path file = RememberedFontsFile();
    std::ifstream               in(file);
    std::string                 query;
    if (file.empty() || !std::getline(in, query) || query != std::string("fontconfig ") + kFontQuery)
        return false;
    Face faces[2];
    for (Face& face : faces) {
        std::string line;
        if (!std::getline(in, line)) return false;
        const auto tab1 = line.find('\t'), tab2 = line.find('\t', tab1 == std::string::npos ? 0 : tab1 + 1);
        if (tab1 == std::string::npos || tab2 == std::string::npos) return false;
        char*      end = nullptr;
        const long index = std::strtol(line.c_str(), &end, 10);
        face.path = line.substr(tab2 + 1);
        // The number must end exactly at the first tab, and the stored stamp must equal the file's
        // present one, so a replaced or updated font is looked up anew. The path is all that
        // follows the second tab.
        if (end != line.c_str() + tab1 || index < 0 || face.path.empty() ||
            line.substr(tab1 + 1, tab2 - tab1 - 1) != FileStamp(face.path))
            return false;
        face.index = index;
    }
    // Assigned only once both lines have passed, so regular and bold always come from the same
    // answer.
    regular_ = faces[0];
    bold_ = faces[1];
    return true;
}

void Fonts::Remember() const {
    const std::filesystem::path file = RememberedFontsFile();
    if (file.empty()) return;
    // Written beside the real file and then renamed over it, so a reader never meets a
    // half-written list. The inner block closes the stream before the rename.
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << "fontconfig " << kFontQuery << "\n";
        for (const Face* face : {&regular_, &bold_})
            out << face->index << '\t' << FileStamp(face->path) << '\t' << face->path << "\n";
        if (!out) return;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) std::filesystem::remove(temporary, ec);
}

TTF_Font* Fonts::Get(int pixelSize, bool bold, bool italic, int outline) {
    Resolve();
    if (regular_.path.empty()) return nullptr;
    // Clamped before the lookup, so an outline of 100 and one of 64 share a single face.
    pixelSize = std::clamp(pixelSize, 1, 1024);
    outline = std::clamp(outline, 0, 64);
    const StyleKey key{bold, italic, outline};
    if (auto it = open_.find(key); it != open_.end()) {
        OpenFont& open = it->second;
        if (open.size != pixelSize) {
            if (TTF_SetFontSize(open.font, pixelSize) != 0) {
                Log::Write("Text is off: could not size the font " + regular_.path + ": " + TTF_GetError());
                return nullptr;
            }
            open.size = pixelSize;
        }
        return open.font;
    }
    // Closing them all also invalidates pointers from earlier calls, one more reason not to hold
    // on to them.
    if (static_cast<int>(open_.size()) >= kMaxOpenFonts) CloseAll();

    TTF_Font* const font = OpenFace(pixelSize, bold, italic, outline);
    if (!font) {
        const Face& face = bold ? bold_ : regular_;
        Log::Write("Text is off: could not open the font " + face.path + ": " + TTF_GetError());
        // Clearing the names turns text off until SetFontFile is called, rather than retrying and
        // logging at every draw.
        regular_ = bold_ = {};
        return nullptr;
    }
    open_.emplace(key, OpenFont{font, pixelSize});
    return font;
}

// A new font of that style, or nullptr; touches nothing of this object but the face names, so that it
// may run on the opening thread.
TTF_Font* Fonts::OpenFace(int pixelSize, bool bold, bool italic, int outline) const {
    // A bold face counts as real only if it differs from the regular one in file or index, as two
    // faces of one collection do. Otherwise the regular face is opened and SDL_ttf thickens it.
    const bool  boldFace = bold && (bold_.path != regular_.path || bold_.index != regular_.index);
    const Face& face = boldFace ? bold_ : regular_;
    TTF_Font*   font = TTF_OpenFontIndex(face.path.c_str(), pixelSize, face.index);
    if (!font) return nullptr;
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    TTF_SetFontStyle(font, (bold && !boldFace ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
    if (outline > 0) TTF_SetFontOutline(font, outline);
    return font;
}

Fonts::Metrics Fonts::MetricsOf(int pixelSize, bool bold, bool italic) {
    // Uses the same clamp as Get, so sizes beyond the limit share an entry. On a miss Get resizes
    // the shared face, so a font pointer already in hand may change size. A failure is not kept.
    const auto key = std::make_tuple(std::clamp(pixelSize, 1, 1024), bold, italic);
    if (auto it = metrics_.find(key); it != metrics_.end()) return it->second;
    TTF_Font* const font = Get(pixelSize, bold, italic);
    if (!font) return {};
    const Metrics metrics{TTF_FontAscent(font), TTF_FontHeight(font), TTF_FontLineSkip(font)};
    metrics_.emplace(key, metrics);
    return metrics;
}

// ---- layout and pixels ----

TextLayout LayoutText(std::string_view text, Rect box, const draw::TextStyle& style) {
    return LayoutSpans({{std::string(text), style.color, style.fontSize, style.bold, style.italic}}, box,
                       style);
}

TextLayout LayoutSpans(const std::vector<draw::Span>& spans, Rect box, const draw::TextStyle& style) {
    // Tokenized once, because the break places are the same at every size.
    const std::vector<Token> tokens = Tokenize(spans);
    TextLayout               layout = LayoutAt(spans, tokens, box, style, 1);
    if (!style.bestFit || Fits(layout, box) || style.fontSize <= style.minSize) return layout;
    // The largest whole size between minSize and fontSize that fits; minSize when none does.
    int lo = std::max(1, static_cast<int>(std::ceil(style.minSize))),
        hi = static_cast<int>(style.fontSize) - 1;
    // Throughout the search best is the layout at size lo, which is why the smallest size is laid
    // out first, whether it fits or not.
    TextLayout best = LayoutAt(spans, tokens, box, style, lo / style.fontSize);
    while (lo < hi) {
        // Rounding up makes lo = mid always advance; rounding down would loop forever at lo 24, hi
        // 25. From 10 to 39 the first trial is 25, and if that fits the next is 32.
        const int  mid = (lo + hi + 1) / 2;
        TextLayout trial = LayoutAt(spans, tokens, box, style, mid / style.fontSize);
        if (Fits(trial, box)) {
            lo = mid;
            best = std::move(trial);
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

Vector2 MeasureText(std::string_view text, const draw::TextStyle& style, float maxWidth) {
    draw::TextStyle s = style;
    // Without a maximum width only newlines break the text. Empty text still measures one base
    // line high when a font is found.
    s.wrap = maxWidth > 0;
    s.bestFit = false;
    s.align = draw::Align::UpperLeft;
    return LayoutText(text, {0, 0, maxWidth > 0 ? maxWidth : 1e9f, 1e9f}, s).extent;
}

SDL_Surface* RasterizePiece(const TextPiece& piece, int outline) {
    if (piece.text.empty()) return nullptr;
    // The outline is drawn by the same face for a moment rather than by a face of its own: opening a
    // large CJK face costs milliseconds, a ring is rare, and the pieces' textures are kept.
    TTF_Font* font = Fonts::Shared().Get(piece.size, piece.bold, piece.italic);
    if (!font) return nullptr;
    if (outline > 0) TTF_SetFontOutline(font, std::clamp(outline, 0, 64));
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, piece.text.c_str(), SDL_Color{255, 255, 255, 255});
    // The face is shared with all plain text of this style, so a ring left on would thicken
    // everything drawn or measured after it.
    if (outline > 0) TTF_SetFontOutline(font, 0);
    return surface;
}

// The text is rasterized as a single piece without going through the layout, so nothing wraps.
Bitmap RenderTextBitmap(std::string_view text, int pixelSize, bool bold, Color color, int outline,
                        Color outlineColor) {
    const TextPiece piece{std::string(text), color, pixelSize, bold, false, 0, 0, 0, 0};
    SDL_Surface*    fill = RasterizePiece(piece);
    if (!fill) return {};
    SDL_Surface* ring = outline > 0 ? RasterizePiece(piece, outline) : nullptr;
    // The ring reaches outline pixels beyond the fill on each side: a 40 by 20 fill with outline 3
    // needs 46 by 26. The ring goes in first at (0, 0) and the fill over it at (3, 3).
    Bitmap       out(fill->w + 2 * outline, fill->h + 2 * outline);
    if (ring) BlendSurface(ring, outlineColor, out, 0, 0);
    BlendSurface(fill, color, out, outline, outline);
    if (ring) SDL_FreeSurface(ring);
    SDL_FreeSurface(fill);
    return out;
}

}  // namespace fe
