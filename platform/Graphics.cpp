// Graphics.cpp — the state every form shares, and the wrapping and condensing of strings,
// which are written once on top of StringWidth so that every form breaks rows alike.
#include "platform/Graphics.h"

#include "platform/Exceptions.h"

// mFontSerial counts real changes to any font setting. Setting a value it already holds returns
// early and leaves the serial alone, as every setter below does.
void Graphics::setTextFont(const String& name) {
    if (name == mTextFont) return;
    mTextFont = name;
    ++mFontSerial;
}

void Graphics::setTextSize(int points) noexcept {
    if (points == mTextSize) return;
    mTextSize = points;
    ++mFontSerial;
}

void Graphics::setBold(bool on) noexcept {
    if (on == mBold) return;
    mBold = on;
    ++mFontSerial;
}

void Graphics::setItalic(bool on) noexcept {
    if (on == mItalic) return;
    mItalic = on;
    ++mFontSerial;
}

void Graphics::setUnderline(bool on) noexcept {
    if (on == mUnderline) return;
    mUnderline = on;
    ++mFontSerial;
}

void Graphics::DrawPicture(const std::shared_ptr<Picture>& pic, int x, int y) {
    // NonNil raises NilObjectException for an empty pointer before it is dereferenced.
    DrawPicture(*NonNil(pic), x, y);
}

void Graphics::DrawPicture(const std::shared_ptr<Picture>& pic, int x, int y, int w, int h, int sx, int sy,
                           int sw, int sh) {
    DrawPicture(*NonNil(pic), x, y, w, h, sx, sy, sw, sh);
}

namespace {
bool IsBreak(char32_t c) {
    return c == U'\r' || c == U'\n';
}
} // namespace

std::vector<String> Graphics::WrapLines(const String& text, double wrapWidth) {
    // A width of 0 or less gives the whole text as one row, line breaks included.
    if (wrapWidth <= 0) return {text};
    std::vector<String> rows;
    std::size_t i = 0;
    // Each pass lays out one paragraph, the text up to the next CR or LF.
    for (;;) {
        std::size_t end = i;
        while (end < text.size() && !IsBreak(text[end])) ++end;
        const String paragraph = text.substr(i, end - i);

        String row;
        std::size_t p = 0;
        while (p < paragraph.size()) {
            std::size_t wordStart = p;
            while (wordStart < paragraph.size() && paragraph[wordStart] == U' ') ++wordStart;
            const String spaces = paragraph.substr(p, wordStart - p);
            if (wordStart == paragraph.size()) {
                row += spaces; // trailing spaces take no visible room
                break;
            }
            std::size_t wordEnd = wordStart;
            while (wordEnd < paragraph.size() && paragraph[wordEnd] != U' ') ++wordEnd;
            String word = paragraph.substr(wordStart, wordEnd - wordStart);
            p = wordEnd;

            // A word and the spaces before it join the row while the whole stays within the width.
            // At a width of 50, "ab cd" stays one row if it measures 50 or less.
            if (StringWidth(row + spaces + word) <= wrapWidth) {
                row += spaces + word;
                continue;
            }
            if (!row.empty()) {
                // The row is pushed without the spaces that preceded the word, and the next row
                // starts at the word.
                rows.push_back(row); // the spaces at the break go with it
                row.clear();
                if (StringWidth(word) <= wrapWidth) {
                    row = word;
                    continue;
                }
            } else {
                word = spaces + word; // indentation stays with the first word
            }
            // A word wider than a whole row: rows of its longest starts that fit, at least
            // one character each so that the text always comes to an end.
            while (!word.empty()) {
                // n begins at 1, so a character wider than the whole row still takes a row of its
                // own and the loop ends.
                std::size_t n = 1;
                while (n < word.size() && StringWidth(word.substr(0, n + 1)) <= wrapWidth) ++n;
                // The last piece that fits becomes the current row, so the words after it may
                // still join it.
                if (n == word.size()) {
                    row = word;
                    break;
                }
                rows.push_back(word.substr(0, n));
                word.erase(0, n);
            }
        }
        // An empty paragraph adds an empty row: "a\n\nb" gives three rows, and text ending in a
        // break ends with an empty row.
        rows.push_back(row);

        if (end == text.size()) break;
        // CR LF counts as one break, while LF CR counts as two.
        i = end + ((text[end] == U'\r' && end + 1 < text.size() && text[end + 1] == U'\n') ? 2 : 1);
    }
    return rows;
}

String Graphics::Condensed(const String& text, double width) {
    if (StringWidth(text) <= width) return text;
    const String ellipsis = U"\u2026";
    std::size_t n = text.size();
    while (n > 0 && StringWidth(text.substr(0, n) + ellipsis) > width) --n;
    return text.substr(0, n) + ellipsis;
}

double Graphics::StringHeight(const String& text, double wrapWidth) {
    // The height is the number of rows that WrapLines gives times one row height, so a trailing
    // break adds a row.
    return static_cast<double>(WrapLines(text, wrapWidth).size()) * TextHeight();
}

void Graphics::DrawString(const String& text, int x, int y, int wrapWidth, bool condense) {
    // With no width there is no wrapping and no condensing: the text is drawn in one call at (x,
    // y).
    if (wrapWidth <= 0) {
        DrawString(text, x, y);
        return;
    }
    if (condense) {
        DrawString(Condensed(text, wrapWidth), x, y);
        return;
    }
    const int rowHeight = TextHeight();
    for (const String& row : WrapLines(text, wrapWidth)) {
        DrawString(row, x, y);
        y += rowHeight;
    }
}
