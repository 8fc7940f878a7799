// ScreenSpace.h — how much of the screen a window's content may take.
#pragma once

class Window;

/// The tallest content area `window` can have and still lie wholly within the available area of
/// its screen (without the desktop's panels), after its title bar, menu bar and toolbar. Before
/// the window is first shown its title bar is not known yet and the style's figure stands in.
[[nodiscard]] int AvailableContentHeight(const Window& window);
