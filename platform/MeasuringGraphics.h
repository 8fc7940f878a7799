// MeasuringGraphics.h — a Graphics that measures text exactly as another one does and draws
// nothing: a dry run of a painter, to learn how much room it will take before it draws for real.
#pragma once
#include "platform/Graphics.h"

class MeasuringGraphics : public Graphics {
public:
    /// Measures through `target`, which must outlive this object; the target's own font state is
    /// left as it was.
    explicit MeasuringGraphics(Graphics& target);

    [[nodiscard]] int Width() const override { return mTarget.Width(); }
    [[nodiscard]] int Height() const override { return mTarget.Height(); }
    [[nodiscard]] double StringWidth(const String& text) override;
    [[nodiscard]] int TextHeight() override;
    [[nodiscard]] int TextAscent() override;

    using Graphics::DrawString;
    void DrawString(const String&, int, int) override {}
    void DrawString(const String&, int, int, int, bool) override {}
    void DrawLine(int, int, int, int) override {}
    void DrawRect(int, int, int, int) override {}
    void FillRect(int, int, int, int) override {}
    void ClearRect(int, int, int, int) override {}
    void DrawRoundRect(int, int, int, int, int, int) override {}
    void FillRoundRect(int, int, int, int, int, int) override {}
    void DrawOval(int, int, int, int) override {}
    void FillOval(int, int, int, int) override {}
    using Graphics::DrawPicture;
    void DrawPicture(const Picture&, int, int) override {}
    void DrawPicture(const Picture&, int, int, int, int, int, int, int, int) override {}
    void NextPage() override {}

protected:
    /// The graphics measured through.
    [[nodiscard]] Graphics& Target() const noexcept { return mTarget; }

private:
    /// Puts this object's font state on the target for one measurement and takes it back after.
    class Borrowed;

    Graphics& mTarget;
};
