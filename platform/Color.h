// Color.h — a 24-bit RGB colour, the only colour type outside the Qt boundary.
#pragma once
#include <cstdint>
#include <ostream>

class Color {
public:
    constexpr Color() noexcept = default;
    constexpr explicit Color(std::uint32_t rgb) noexcept : mRGB(rgb & 0xFFFFFF) {}
    /// Channels are clamped to 0..255.
    [[nodiscard]] static constexpr Color RGB(int r, int g, int b) noexcept {
        return Color((Clamp(r) << 16) | (Clamp(g) << 8) | Clamp(b));
    }

    [[nodiscard]] constexpr int Red() const noexcept { return static_cast<int>((mRGB >> 16) & 0xFF); }
    [[nodiscard]] constexpr int Green() const noexcept { return static_cast<int>((mRGB >> 8) & 0xFF); }
    [[nodiscard]] constexpr int Blue() const noexcept { return static_cast<int>(mRGB & 0xFF); }
    [[nodiscard]] constexpr std::uint32_t Value() const noexcept { return mRGB; }

    friend constexpr bool operator==(Color a, Color b) noexcept = default;

private:
    static constexpr std::uint32_t Clamp(int v) noexcept {
        return static_cast<std::uint32_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
    }
    std::uint32_t mRGB = 0; /// invariant: no bits above the low 24
};

/// "#RRGGBB", so test failures read as colours.
std::ostream& operator<<(std::ostream& out, Color c);

/// Each channel of `c` minus `amount`, at least 0.
[[nodiscard]] Color DarkerColor(Color c, int amount) noexcept;
/// Each channel of `c` plus `amount`, at most 255.
[[nodiscard]] Color LighterColor(Color c, int amount) noexcept;
/// Each channel replaced by 255 minus the channel.
[[nodiscard]] Color InvertColor(Color c) noexcept;
