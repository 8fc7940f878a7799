// RecordingGraphics.h — a Graphics that draws nothing: it measures every character with a fixed
// advance and fixed font metrics, and records each drawing call with the pen and font state of
// that moment, so tests can assert exactly what a painter or printer did.
#pragma once
#include "platform/Graphics.h"

#include <map>
#include <ostream>

struct GraphicsCall {
    enum class Kind {
        DrawString,
        DrawLine,
        DrawRect,
        FillRect,
        ClearRect,
        DrawRoundRect,
        FillRoundRect,
        DrawOval,
        FillOval,
        DrawPicture,
        NextPage,
    };
    Kind kind = Kind::NextPage;
    /// The integer arguments in call order: DrawString (x, y) or (x, y, wrapWidth, condense);
    /// DrawLine (x1, y1, x2, y2); rectangles and ovals (x, y, w, h); rounded rectangles
    /// (x, y, w, h, arcWidth, arcHeight); DrawPicture (x, y) or (x, y, w, h, sx, sy, sw, sh).
    std::vector<int> args;
    String text;                      /// DrawString only
    const Picture* picture = nullptr; /// DrawPicture only; not owned, only for identity

    // The state when the call was made.
    Color color;
    String font;
    int size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int penWidth = 1;
    int penHeight = 1;
};

std::ostream& operator<<(std::ostream& out, GraphicsCall::Kind kind);
/// One line such as `DrawString(3, 12) "MOVE" #000000 System 0 b`, for test failures.
std::ostream& operator<<(std::ostream& out, const GraphicsCall& call);

class RecordingGraphics : public Graphics {
public:
    static constexpr double kDefaultCharWidth = 7;
    static constexpr int kDefaultTextAscent = 10;
    static constexpr int kDefaultTextHeight = 13;

    explicit RecordingGraphics(int width = 800, int height = 600) : mWidth(width), mHeight(height) {}

    [[nodiscard]] int Width() const override { return mWidth; }
    [[nodiscard]] int Height() const override { return mHeight; }
    void setSize(int width, int height) noexcept {
        mWidth = width;
        mHeight = height;
    }

    /// Every character advances by the same width unless it has one of its own; font, size
    /// and style do not change any width.
    void setCharWidth(double width) noexcept { mCharWidth = width; }
    void setCharWidth(char32_t c, double width) { mCharWidths[c] = width; }
    void setTextMetrics(int ascent, int height) noexcept {
        mTextAscent = ascent;
        mTextHeight = height;
    }

    [[nodiscard]] double StringWidth(const String& text) override;
    [[nodiscard]] int TextHeight() override { return mTextHeight; }
    [[nodiscard]] int TextAscent() override { return mTextAscent; }

    void DrawString(const String& text, int x, int y) override;
    void DrawString(const String& text, int x, int y, int wrapWidth, bool condense) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    void DrawRect(int x, int y, int w, int h) override;
    void FillRect(int x, int y, int w, int h) override;
    void ClearRect(int x, int y, int w, int h) override;
    void DrawRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight) override;
    void FillRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight) override;
    void DrawOval(int x, int y, int w, int h) override;
    void FillOval(int x, int y, int w, int h) override;
    using Graphics::DrawPicture;
    void DrawPicture(const Picture& pic, int x, int y) override;
    void DrawPicture(const Picture& pic, int x, int y, int w, int h, int sx, int sy, int sw, int sh) override;
    void NextPage() override;

    /// Every drawing call and page break so far, in order.
    [[nodiscard]] const std::vector<GraphicsCall>& Calls() const noexcept { return mCalls; }
    /// The calls of one kind, in order.
    [[nodiscard]] std::vector<GraphicsCall> CallsOf(GraphicsCall::Kind kind) const;
    /// Every text passed to StringWidth so far (the wrapping helpers' own measuring included).
    [[nodiscard]] const std::vector<String>& Measured() const noexcept { return mMeasured; }
    /// Forgets the calls and the measured texts; state and metrics stay.
    void Clear() noexcept {
        mCalls.clear();
        mMeasured.clear();
    }

private:
    GraphicsCall& Record(GraphicsCall::Kind kind, std::vector<int> args);

    int mWidth;
    int mHeight;
    double mCharWidth = kDefaultCharWidth;
    std::map<char32_t, double> mCharWidths;
    int mTextAscent = kDefaultTextAscent;
    int mTextHeight = kDefaultTextHeight;
    std::vector<GraphicsCall> mCalls;
    std::vector<String> mMeasured;
};
