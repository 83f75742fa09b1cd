#pragma once
// How a picture's stored rows are turned to show it the right way up: the orientation values of the
// EXIF tag, 1 (as stored) to 8.
namespace vek {

struct Orientation {
    int value = 1;  // anything outside 1 to 8 counts as 1

    static Orientation Of(int value) { return {value >= 1 && value <= 8 ? value : 1}; }
    // Values 5 to 8 turn the picture by a quarter: its shown width is its stored height.
    bool SwapsSides() const { return value >= 5; }
    int ShownWidth(int storedWidth, int storedHeight) const { return SwapsSides() ? storedHeight : storedWidth; }
    int ShownHeight(int storedWidth, int storedHeight) const { return SwapsSides() ? storedWidth : storedHeight; }

    // Where the stored pixel (x, y) of a w x h picture is shown.
    struct Point {
        int x, y;
    };
    Point Shown(int x, int y, int w, int h) const {
        switch (value) {
            case 2:  // mirrored left to right
                return {w - 1 - x, y};
            case 3:  // turned half round
                return {w - 1 - x, h - 1 - y};
            case 4:  // mirrored top to bottom
                return {x, h - 1 - y};
            case 5:  // mirrored about the falling diagonal
                return {y, x};
            case 6:  // turned a quarter clockwise
                return {h - 1 - y, x};
            case 7:  // mirrored about the rising diagonal
                return {h - 1 - y, w - 1 - x};
            case 8:  // turned a quarter anticlockwise
                return {y, w - 1 - x};
            default:
                return {x, y};
        }
    }
};

}  // namespace vek
