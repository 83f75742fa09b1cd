/*
 * Builds one 24-bit bitmap over the bounding rectangle of the monitors and writes it, rotated, to
 * a replacement file. Compose has ComposePart lay out each picture at the size of a monitor or of
 * the whole desktop, and a DesktopCanvas copies the parts in by virtual-screen coordinates, which
 * may be negative. Both public composers go through ComposeReportingMemory. ComposeDesktopFile
 * then copies the finished bitmap with its rows and columns wrapped round the virtual origin and
 * leaves putting the file in place to its caller.
 */
#include "compose/desktop_composition.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "compose/work_canvas.h"

namespace vek {
namespace {

// A non-negative remainder.
int Wrap(int value, int modulus) {
    // C++ gives a remainder the sign of the dividend: for -1280 and 3200 it is -1280, which the
    // next line lifts to 1920. The modulus must be positive.
    int r = value % modulus;
    return r < 0 ? r + modulus : r;
}

// Bitmap pixel (0, 0) stands for virtual (area.left, area.top). Callers speak in virtual
// coordinates, and Place alone subtracts that origin.
class DesktopCanvas {
public:
    DesktopCanvas(MonitorArea area, Rgb background)
        : area_(area), bitmap_(area.width, area.height, Bitmap::Format::Rgb24) {
        bitmap_.Fill(background);
    }

    // Shows a composed part in `rect` as the desktop shows a wallpaper on one screen of that size:
    // tiled from its top-left corner, or centred. Only what lies inside `clip` is drawn.
    void Show(const Bitmap& part, TDisplayMode mode, const MonitorArea& rect, const MonitorArea& clip) {
        // A missing picture arrives as an empty bitmap. Its rectangle keeps the background, and
        // the tiling loops, which step by the part's size, are not entered with it.
        if (part.Empty()) return;
        if (mode != TDisplayMode::Tiled) {
            // A part larger than the rectangle gets a negative offset, so its middle shows: 1000
            // pixels in 800 start 100 left of the edge, and Place cuts the overhang on both sides.
            Place(part, rect.left + (rect.width - part.Width()) / 2, rect.top + (rect.height - part.Height()) / 2,
                  clip);
            return;
        }
        for (int y = rect.top; y < rect.top + rect.height; y += part.Height())
            for (int x = rect.left; x < rect.left + rect.width; x += part.Width()) Place(part, x, y, clip);
    }

    const MonitorArea& Area() const { return area_; }
    Bitmap& Pixels() { return bitmap_; }

private:
    // Copies the part with its top-left corner at virtual (x, y), inside `clip` and the canvas.
    void Place(const Bitmap& part, int x, int y, const MonitorArea& clip) {
        // The overlap of part, clip and canvas, still in virtual coordinates. A part at x = -30
        // cut at 0 has left = 0, so copying starts at its column left - x = 30.
        const int left = std::max({x, clip.left, area_.left});
        const int right = std::min({x + part.Width(), clip.left + clip.width, area_.left + area_.width});
        const int top = std::max({y, clip.top, area_.top});
        const int bottom = std::min({y + part.Height(), clip.top + clip.height, area_.top + area_.height});
        // Only the columns need this test: a negative width would become a huge size in the copy
        // below, while an empty range of rows simply never enters the loop.
        if (left >= right) return;
        const std::vector<Rgb>& palette = part.Palette();
        for (int vy = top; vy < bottom; ++vy) {
            uint8_t* target = bitmap_.Row(vy - area_.top) + static_cast<size_t>(left - area_.left) * 3;
            const uint8_t* source = part.Row(vy - y) + static_cast<size_t>(left - x) * part.BytesPerPixel();
            if (part.PixelFormat() == Bitmap::Format::Rgb24) {
                std::memcpy(target, source, static_cast<size_t>(right - left) * 3);
                continue;
            }
            for (int i = 0; i < right - left; ++i, target += 3) {
                // An index beyond the palette takes a default colour instead of reading past the
                // palette's end.
                Rgb c = source[i] < palette.size() ? palette[source[i]] : Rgb{};
                target[0] = c.b, target[1] = c.g, target[2] = c.r;
            }
        }
    }

    MonitorArea area_;
    Bitmap bitmap_;
};

struct Part {
    CompositionResult result;
    Bitmap bitmap;
};

Part ComposePart(const CompositionServices& services,
                 const MonitorPicture& picture,
                 Size size,
                 bool paletted,
                 const CompositionSettings& settings) {
    ScreenOfSize screen(services.screen, size.width, size.height);
    CompositionServices sized{services.files, screen, services.loader, services.codePage, services.programFolder};
    ComposedBitmap composed = ComposeBitmap(sized, picture.path, picture.mode, paletted, settings);
    return {std::move(composed.result), std::move(composed.bitmap)};
}

ComposedDesktop Compose(const CompositionServices& services,
                        MonitorChoice choice,
                        const std::vector<MonitorPicture>& pictures,
                        bool paletted,
                        const CompositionSettings& settings) {
    const ScreenFacts facts = services.screen.Facts();
    const std::vector<MonitorArea>& monitors = facts.monitors;
    ComposedDesktop desktop;
    desktop.area = VirtualScreen(monitors);
    DesktopCanvas canvas(desktop.area, facts.desktopColour);
    // With no pictures, Span and Same fall through to the last branch, whose loop then does
    // nothing, leaving a plain desktop.
    if (choice == MonitorChoice::Span && !pictures.empty()) {
        Part part = ComposePart(services, pictures[0], {desktop.area.width, desktop.area.height}, paletted, settings);
        // The part is placed against the whole desktop each time but clipped to one monitor, so
        // the picture runs on across monitors while the gaps between them keep the desktop colour.
        for (const MonitorArea& monitor : monitors) canvas.Show(part.bitmap, pictures[0].mode, desktop.area, monitor);
        desktop.results.push_back(std::move(part.result));
    } else if (choice == MonitorChoice::Same && !pictures.empty()) {
        // Monitors of one size show one composition; it is made again only when the size changes.
        Part part;
        Size composedFor;
        for (const MonitorArea& monitor : monitors) {
            Size size{monitor.width, monitor.height};
            // Empty results mark the first monitor, when composedFor holds no size yet. Only the
            // latest part is kept, so sizes A, A, B, A compose three times.
            if (desktop.results.empty() || !(size == composedFor)) {
                part = ComposePart(services, pictures[0], size, paletted, settings);
                composedFor = size;
                // The first composition supplies the single result; a stretch that fails at any
                // later size is still added to it. It is copied, not moved, because the next line
                // reads the part's result again.
                if (desktop.results.empty()) desktop.results.push_back(part.result);
                desktop.results[0].stretchFailed |= part.result.stretchFailed;
            }
            canvas.Show(part.bitmap, pictures[0].mode, monitor, monitor);
        }
    } else {
        // Results are added in picture order, so results[i] belongs to pictures[i], also when that
        // picture is missing.
        for (size_t i = 0; i < pictures.size() && i < monitors.size(); ++i) {
            const MonitorArea& monitor = monitors[i];
            Part part = ComposePart(services, pictures[i], {monitor.width, monitor.height}, paletted, settings);
            canvas.Show(part.bitmap, pictures[i].mode, monitor, monitor);
            desktop.results.push_back(std::move(part.result));
        }
    }
    desktop.bitmap = std::move(canvas.Pixels());
    return desktop;
}

ComposedDesktop ComposeReportingMemory(const CompositionServices& services,
                                       MonitorChoice choice,
                                       const std::vector<MonitorPicture>& pictures,
                                       bool paletted,
                                       const CompositionSettings& settings) {
    try {
        return Compose(services, choice, pictures, paletted, settings);
    } catch (const std::bad_alloc&) {
        // ComposeBitmap already reports its own shortage as a VekError, which passes through. What
        // is caught here, such as a failed canvas allocation, is put down to the first picture.
        ThrowNoMemoryFor(services, pictures.empty() ? std::string() : pictures[0].path);
    }
}

}  // namespace

bool HasSeveralMonitors(const ScreenFacts& screen) {
    return screen.monitors.size() > 1;
}

int PicturesFor(MonitorChoice choice, const ScreenFacts& screen) {
    // EachOwn still asks for one picture when no monitors are listed.
    return choice == MonitorChoice::EachOwn ? static_cast<int>(std::max<size_t>(screen.monitors.size(), 1)) : 1;
}

MonitorArea VirtualScreen(const std::vector<MonitorArea>& monitors) {
    if (monitors.empty()) return {};
    // Starts from a real monitor, not from zeros, so the origin is not drawn into the bounds by
    // itself. Monitors at 0 (1920 wide) and -1280 (1280 wide) give left = -1280 and width 3200.
    int left = monitors[0].left, top = monitors[0].top;
    int right = left + monitors[0].width, bottom = top + monitors[0].height;
    for (const MonitorArea& m : monitors) {
        left = std::min(left, m.left), top = std::min(top, m.top);
        right = std::max(right, m.left + m.width), bottom = std::max(bottom, m.top + m.height);
    }
    return {left, top, right - left, bottom - top};
}

ComposedDesktop ComposeDesktopBitmap(const CompositionServices& services,
                                     MonitorChoice choice,
                                     const std::vector<MonitorPicture>& pictures,
                                     bool paletted,
                                     const CompositionSettings& settings) {
    return ComposeReportingMemory(services, choice, pictures, paletted, settings);
}

ComposedDesktopFile ComposeDesktopFile(const CompositionServices& services,
                                       MonitorChoice choice,
                                       const std::vector<MonitorPicture>& pictures,
                                       bool paletted,
                                       const CompositionSettings& settings) {
    ComposedDesktop desktop = ComposeReportingMemory(services, choice, pictures, paletted, settings);
    const MonitorArea& area = desktop.area;
    WorkCanvas file =
        WorkCanvas::IntoFile({area.width, area.height}, WorkFormat{}, Rgb{}, false,
                             services.files.CreateReplacement(ComposedWallpaperPath(services.programFolder)));
    // File column 0 is virtual column 0, the primary's left edge; the columns left of it come last.
    const size_t firstColumn = static_cast<size_t>(Wrap(-area.left, area.width));
    // Byte counts that together fill one row. With left = -1280 and width 3200, firstColumn is
    // 1280: the primary's 1920 columns (5760 bytes) go first, then the 1280 columns (3840 bytes)
    // left of it.
    const size_t leading = (static_cast<size_t>(area.width) - firstColumn) * 3, trailing = firstColumn * 3;
    for (int y = 0; y < area.height; ++y) {
        // Rows turn the same way: with top = -200 and height 1280, file row 0 comes from bitmap
        // row 200 and file row 1080 from bitmap row 0.
        const uint8_t* source = desktop.bitmap.Row(Wrap(y - area.top, area.height));
        uint8_t* target = file.Row(y);
        std::memcpy(target, source + trailing, leading);
        std::memcpy(target + leading, source, trailing);
    }
    // The canvas is finished while it still holds the file; TakeFile then passes ownership to the
    // result.
    file.Finish();
    return {std::move(desktop.results), file.TakeFile()};
}

}  // namespace vek
