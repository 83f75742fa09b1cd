// The loader with the real plug-in binding and GDI renderer under Wine, against the test plug-ins of
// tests/plugins, which each test copies into the program folder and removes again.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "picture/bmp_writer.h"
#include "picture/plugin_inventory.h"
#include "picture/vekall.h"
#include "platform/win32/gdi_picture_renderer_win32.h"
#include "platform/win32/plugin_libraries.h"
#include "platform/win32/win32_code_page.h"
#include "platform/win32/win32_file_system.h"
#include "support/picture_fixtures.h"

namespace vek::win32 {
namespace {

// A message box that records instead of waiting for a user.
class RecordingMessages : public MessageBoxes {
public:
    // Answers Ok at once, so a failing load comes straight back to the test, which then reads the
    // text from shown.
    MessageAnswer Show(MessageKind, const std::string& text, MessageButtons, const std::string&, int) override {
        shown.push_back(text);
        return MessageAnswer::Ok;
    }
    std::vector<std::string> shown;
};

// A failed ASSERT leaves just this function, with the failure recorded, and the caller runs on.
// Binary mode keeps bytes of value 10 in a picture from growing into CR LF.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
    ASSERT_TRUE(file.good()) << path;
}

// Low byte first, as GIF, BMP, ICO and metafiles store their numbers: 0x0140 becomes 40 01. Bits
// above the sixteenth are dropped.
void Put16(std::string& out, unsigned v) {
    out += {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)};
}
void Put32(std::string& out, unsigned v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Pixel values in the GIF and the 4-bit bitmap are indices into this table, so the tests compare
// loaded pixels with kGifColours[index].
const Rgb kGifColours[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};

// A GIF with a four-colour table whose LZW stream never grows its code size: a clear code before
// every second pixel keeps the table at six entries, so every code is three bits wide.
std::string MakeGif(int width, int height, const std::vector<int>& indices) {
    std::string out = "GIF89a";
    Put16(out, width);
    Put16(out, height);
    // 0x81 sets the flag for a global colour table, and its low three bits, 1, give the size
    // 2^(1+1) = 4 entries. The two zeros are the background index and the pixel aspect.
    out += {static_cast<char>(0x81), 0, 0};
    for (Rgb c : kGifColours) out += {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b)};
    out += ',';
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, width);
    Put16(out, height);
    // Zero flags: no colour table of the image's own, and rows in plain order rather than
    // interlaced.
    out += '\0';
    out += '\2';  // minimum code size
    std::string data;
    unsigned bits = 0, count = 0;
    // Codes are packed from the lowest bit up, and a byte leaves as soon as eight bits are there.
    // The indices {1, 2} send the codes 4, 1, 2, 5: the first three make 4 + 8 + 128 = 0x8C with
    // one bit over, and the 5 lands above that bit to make 0x0A.
    auto code = [&](unsigned c) {
        bits |= c << count;
        count += 3;
        while (count >= 8) {
            data += static_cast<char>(bits & 0xFF);
            bits >>= 8;
            count -= 8;
        }
    };
    for (size_t i = 0; i < indices.size(); ++i) {
        // With a minimum code size of 2, code 4 clears the table and 5 ends the stream. The first
        // code after a clear adds no string and the second at most one, so the table stays short
        // of the point where codes become four bits wide.
        if (i % 2 == 0) code(4);
        code(static_cast<unsigned>(indices[i]));
    }
    code(5);
    // Fewer than eight bits can be left here; they go out as a last byte with zeros above them.
    if (count) data += static_cast<char>(bits);
    // GIF data comes in blocks with a length byte in front, so a block holds at most 255 bytes.
    // substr shortens the last one, and the empty block written after the loop ends the data.
    for (size_t at = 0; at < data.size(); at += 255) {
        std::string block = data.substr(at, 255);
        out += static_cast<char>(block.size());
        out += block;
    }
    out += '\0';
    out += ';';
    return out;
}

// A bitmap file with a 4-bit table of 16 entries (colours used 0), for the bitmap-backed plug-ins.
std::string MakeFourBitBmp() {
    std::string info;
    // A 40-byte information header: 3 wide, 2 high, one plane, 4 bits a pixel. The positive height
    // means the bottom row is stored first.
    Put32(info, 40);
    Put32(info, 3);
    Put32(info, 2);
    Put16(info, 1);
    Put16(info, 4);
    for (int i = 0; i < 6; ++i) Put32(info, 0);
    for (int i = 0; i < 16; ++i) {
        Rgb c = i < 4 ? kGifColours[i] : Rgb{};
        // BMP colour entries run blue, green, red and a reserved byte, the reverse of Rgb.
        info += {static_cast<char>(c.b), static_cast<char>(c.g), static_cast<char>(c.r), '\0'};
    }
    // Bottom row 3 3 3, top row 0 1 2; rows padded to four bytes.
    std::string pixels = {'\x33', '\x30', 0, 0, '\x01', '\x20', 0, 0};
    std::string out = "BM";
    // The file header takes 14 bytes and info 40 + 16 * 4 = 104, so the pixels start at 118 and
    // the whole file is 118 + 8 = 126 bytes.
    Put32(out, static_cast<unsigned>(14 + info.size() + pixels.size()));
    Put32(out, 0);
    Put32(out, static_cast<unsigned>(14 + info.size()));
    return out + info + pixels;
}

// For JPEG, which does not keep colours exactly. A channel of 200 matches 189 to 211.
bool Near(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) < 12 && std::abs(a.g - b.g) < 12 && std::abs(a.b - b.b) < 12;
}

class PictureLoaderUnderWine : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = files_.ProgramFolder();
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        pictures_ = std::string(temp) + "vek_loader_pictures\\";
        // The result is not looked at because the folder may be there from an earlier run.
        CreateDirectoryA(pictures_.c_str(), nullptr);
        // What a test that died left behind would make the others find plug-ins.
        for (const std::string& folder : {folder_, files_.SystemFolder()}) {
            for (const char* name : {"ifgif", "ifjpeg", "ifpic", "iftiff"}) {
                DeleteFileA((folder + name + ".spi").c_str());
                DeleteFileA((folder + name + ".ctl").c_str());
            }
        }
    }
    void TearDown() override {
        // Windows does not delete a library that is still loaded, so this relies on the loader
        // having released its plug-ins. Some paths here may not exist or may be listed twice;
        // DeleteFileA then just fails.
        for (const std::string& file : installed_) DeleteFileA(file.c_str());
    }
    // An overload rather than a default argument, because a default argument cannot use the member
    // folder_.
    void Install(const std::string& plugin, const std::string& control = {}) { Install(plugin, control, folder_); }
    void Install(const std::string& plugin, const std::string& control, const std::string& folder) {
        std::string target = folder + plugin;
        // FALSE lets the copy replace an existing one, so a test can install the same plug-in
        // again with another control text. The replacement needs the earlier copy to be unloaded.
        ASSERT_TRUE(CopyFileA((folder_ + "plugins\\" + plugin).c_str(), target.c_str(), FALSE)) << plugin;
        installed_.push_back(target);
        // Swaps the four characters of ".spi" for ".ctl". The path is noted for TearDown whether
        // or not a control file gets written.
        std::string ctl = target.substr(0, target.size() - 4) + ".ctl";
        installed_.push_back(ctl);
        if (control.empty()) {
            // Clears the control file of an earlier Install, which would otherwise still steer
            // this one.
            DeleteFileA(ctl.c_str());
        } else {
            WriteFile(ctl, control);
        }
    }
    std::string Picture(const std::string& name, const std::string& bytes) {
        std::string path = pictures_ + name;
        WriteFile(path, bytes);
        return path;
    }
    // GetModuleHandleA looks the library up without taking a reference, so asking does not keep
    // the plug-in loaded.
    static bool Loaded(const char* plugin) { return GetModuleHandleA(plugin) != nullptr; }
    // Keeps the loaded picture in the build tree for a person to look at.
    void Keep(const std::string& name) { WriteFile(folder_ + "loader_" + name + ".bmp", EncodeBmp(loader_.Picture())); }

    Win32PluginLibraries plugins_;
    Win32GdiPictureRenderer renderer_;
    RecordingMessages messages_;
    Win32FileSystem files_;
    test::FixedScreen screen_;
    Win32CodePage codePage_;
    // Declared after the objects it is given, so they exist when it is built and outlast it. Tests
    // change screen_ or read messages_ while the loader is using them.
    TVekAll loader_{{plugins_, renderer_, messages_, files_, screen_, codePage_}};
    std::string folder_, pictures_;
    std::vector<std::string> installed_;
};

TEST_F(PictureLoaderUnderWine, LoadsAGifThroughThePluginAndReleasesIt) {
    Install("ifgif.spi");
    const std::vector<int> indices = {0, 1, 2, 3, 0, 3, 2, 1, 0, 1, 1, 1, 2, 2, 2};
    std::string path = Picture("five.gif", MakeGif(5, 3, indices));
    loader_.SetPictureName(path);
    ASSERT_EQ(loader_.Error(), 0) << (messages_.shown.empty() ? "" : messages_.shown[0]);
    ASSERT_EQ(loader_.Picture().Width(), 5);
    ASSERT_EQ(loader_.Picture().Height(), 3);
    // Pixel i lies at column i % 5 of row i / 5: i = 7 is (2, 1), with index 1, green. GIF keeps
    // colours exactly, so the comparison needs no tolerance.
    for (int i = 0; i < 15; ++i) EXPECT_EQ(loader_.Picture().PixelAt(i % 5, i / 5), kGifColours[indices[i]]) << i;
    Keep("gif");
    EXPECT_FALSE(Loaded("ifgif.spi")) << "the library is released after the load";

    // A 128-byte header in front: the plug-in answers 2 at offset 0, and the retry at 128 reads it.
    loader_.SetPictureName(Picture("header.gif", std::string(128, 'x') + MakeGif(5, 3, indices)));
    EXPECT_EQ(loader_.Error(), 0);
    EXPECT_EQ(loader_.Picture().Width(), 5);
    EXPECT_FALSE(Loaded("ifgif.spi"));
}

// What a window of the loading thread sees while a slow plug-in reads: its messages are handled as
// they come, and the wait cursor is over it.
struct Watcher {
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        // Null until the test stores the pointer, and CreateWindowExW already sends messages
        // before that; hence the check of self below.
        auto* self = reinterpret_cast<Watcher*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == WM_APP && self) {
            self->answeredWhileLoading = self->loading;
            // Plays a mouse move over the client area, so the cursor is chosen now, wherever the
            // real mouse is. DefWindowProcW alone would pick the class cursor, the arrow, so a
            // wait cursor has to come from the load.
            SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
            self->cursorWhileLoading = GetCursor();
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
    bool loading = false;
    bool answeredWhileLoading = false;
    HCURSOR cursorWhileLoading = nullptr;
};

TEST_F(PictureLoaderUnderWine, ASlowPluginReadsWhileTheThreadsWindowsAnswer) {
    Install("ifgif.spi", "sleep=1500\n");
    WNDCLASSW wc{};
    wc.lpfnWndProc = &Watcher::Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    // The class cursor, expected back over the window once the load is done.
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = L"VekLoadWatcher";
    RegisterClassW(&wc);
    Watcher watcher;
    HWND window =
        CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&watcher));
    std::string path = Picture("slow.gif", MakeGif(2, 1, {1, 2}));
    // A posted message waits in the queue until the thread fetches it, and the test itself never
    // does. The watcher can therefore see it only if SetPictureName handles messages while the
    // plug-in reads; otherwise answeredWhileLoading stays false.
    PostMessageW(window, WM_APP, 0, 0);
    watcher.loading = true;
    loader_.SetPictureName(path);
    watcher.loading = false;
    EXPECT_EQ(loader_.Error(), 0);
    EXPECT_EQ(loader_.Picture().PixelAt(1, 0), kGifColours[2]);
    EXPECT_TRUE(watcher.answeredWhileLoading);
    // LoadCursorW gives a shared handle for a system cursor, so comparing handles is enough.
    EXPECT_EQ(watcher.cursorWhileLoading, LoadCursorW(nullptr, IDC_WAIT));
    EXPECT_FALSE(Loaded("ifgif.spi")) << "a call that returned in time leaves the library free to go";
    SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW)) << "the window's own cursor afterwards";
    // The window holds a pointer to the local watcher, so it goes before watcher does.
    DestroyWindow(window);
}

TEST_F(PictureLoaderUnderWine, NamesTheMissingPlugin) {
    std::string gif = Picture("lost.gif", MakeGif(2, 1, {0, 1}));
    // No Install came first, and SetUp has deleted leftovers from both folders, so there is no
    // plug-in to find. A failed load also leaves the picture name empty.
    loader_.SetPictureName(gif);
    EXPECT_EQ(loader_.Error(), 20);
    EXPECT_EQ(loader_.PictureName(), "");
    std::string jpg = Picture("lost.jpg", test::EncodeJpeg(test::FlatPicture(8, 8, Rgb{1, 2, 3})));
    loader_.SetPictureName(jpg);
    EXPECT_EQ(loader_.Error(), 20);
    ASSERT_EQ(messages_.shown.size(), 2u);
    EXPECT_EQ(messages_.shown[0], "Susie Plug-In IFGIF.SPI が見つかりません [" + gif + "]");
    EXPECT_EQ(messages_.shown[1], "Susie Plug-In IFJPEG.SPI が見つかりません [" + jpg + "]");
}

TEST_F(PictureLoaderUnderWine, JpegInformationPreviewAndPicture) {
    Install("ifjpeg.spi");
    const Rgb colour{200, 40, 60};
    std::string path = Picture("wide.jpg", test::EncodeJpeg(test::FlatPicture(641, 479, colour)));
    loader_.SetPreView(true);
    loader_.SetPictureName(path);
    ASSERT_EQ(loader_.Error(), 0) << (messages_.shown.empty() ? "" : messages_.shown[0]);
    // The original size stays that of the file while the preview is a quarter of it, rounded up:
    // 641 / 4 = 160.25 gives 161 and 479 / 4 = 119.75 gives 120.
    EXPECT_EQ(loader_.OrgWidth(), 641);
    EXPECT_EQ(loader_.OrgHeight(), 479);
    EXPECT_EQ(loader_.Picture().Width(), 161);
    EXPECT_EQ(loader_.Picture().Height(), 120);
    EXPECT_TRUE(Near(loader_.Picture().PixelAt(80, 60), colour));

    // Turning the preview off is enough to get the full picture; the name is not set again.
    loader_.SetPreView(false);
    EXPECT_EQ(loader_.Picture().Width(), 641);
    EXPECT_EQ(loader_.Picture().Height(), 479);
    // The last pixel of the last row. As 641 = 80 * 8 + 1, its column is the single one used of
    // the last 8-pixel block, where a slip in handling the edge would show.
    EXPECT_TRUE(Near(loader_.Picture().PixelAt(640, 478), colour));

    loader_.SetPictureName(
        Picture("header.jpeg", std::string(128, '\0') + test::EncodeJpeg(test::FlatPicture(16, 8, colour))));
    EXPECT_EQ(loader_.Error(), 0);
    EXPECT_EQ(loader_.Picture().Width(), 16);
    EXPECT_FALSE(Loaded("ifjpeg.spi"));
}

TEST_F(PictureLoaderUnderWine, ReportsWhatThePluginAnswers) {
    // The GIF itself is well formed; the failures come from the control texts below. It is 41
    // bytes long, so offset 128 is past its end.
    std::string gif = Picture("broken.gif", MakeGif(2, 1, {0, 1}));
    struct Case {
        const char* control;
        int error;
        const char* message;
    } cases[] = {
        {"fail=3", 3, "データが壊れている"},
        {"fail=4", 4, "メモリーが確保出来ない"},
        {"bad_header=1", 3, "データが壊れている"},
        // The retry at 128 lies past the end of this short file.
        {"fail_at_0=2", 6, "ファイルリードエラー"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // Copies over the plug-in of the case before, which works only once that one is unloaded.
        Install("ifgif.spi", c.control);
        // Emptied for each case, so the count below stands for one load and one box.
        messages_.shown.clear();
        loader_.SetPictureName(gif);
        EXPECT_EQ(loader_.Error(), c.error);
        ASSERT_EQ(messages_.shown.size(), 1u);
        EXPECT_EQ(messages_.shown[0], std::string(c.message) + " [" + gif + "]");
        EXPECT_FALSE(Loaded("ifgif.spi"));
    }
}

TEST_F(PictureLoaderUnderWine, APluginWithoutItsEntryIsNeverCalled) {
    Install("iftiff.spi");
    std::string tif = Picture("paper.tif", MakeFourBitBmp());
    loader_.SetPictureName(tif);
    // The library can be loaded but has no GetPicture, which gives -1 and a message of its own,
    // unlike the 20 of a plug-in that is not found.
    EXPECT_EQ(loader_.Error(), -1);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0], "Susie Plug-In IFTIFF.SPI に GetPicture がありません [" + tif + "]");
    EXPECT_FALSE(Loaded("iftiff.spi"));
}

TEST_F(PictureLoaderUnderWine, CorrectsTheAspectOfPicAndBuildsPalettes) {
    Install("ifpic.spi", "density=1,2");
    std::string pic = Picture("tall.pic", MakeFourBitBmp());
    loader_.SetPictureName(pic);
    ASSERT_EQ(loader_.Error(), 0) << (messages_.shown.empty() ? "" : messages_.shown[0]);
    // The stored picture is 3 x 2. A density of 1,2 doubles the width to 6 and keeps the height.
    EXPECT_EQ(loader_.Picture().Width(), 6);
    EXPECT_EQ(loader_.Picture().Height(), 2);
    EXPECT_EQ(loader_.Picture().PixelFormat(), Bitmap::Format::Rgb24);
    // Column 5 of the widened row comes from stored column 5 / 2 = 2, and the top row is 0 1 2, so
    // it is blue.
    EXPECT_EQ(loader_.Picture().PixelAt(5, 0), kGifColours[2]);

    Install("ifpic.spi", "density=2,1");
    // The loader sees this through its reference to screen_. On a screen of 8 bits a pixel the
    // same file becomes an indexed picture with the file's 16 colours as its palette.
    screen_.facts.bitsPerPixel = 8;
    // The name is the one already set, yet it has to load afresh for the new density and screen to
    // count.
    loader_.SetPictureName(pic);
    ASSERT_EQ(loader_.Error(), 0);
    EXPECT_EQ(loader_.Picture().Width(), 3);
    EXPECT_EQ(loader_.Picture().Height(), 4);
    EXPECT_EQ(loader_.Picture().PixelFormat(), Bitmap::Format::Indexed8);
    EXPECT_EQ(loader_.Picture().Palette().size(), 16u);
    // A density of 2,1 doubles the height to 4, so row 3 comes from stored row 1, the bottom one,
    // which is all index 3.
    EXPECT_EQ(loader_.Picture().PixelAt(0, 3), kGifColours[3]);
    EXPECT_FALSE(Loaded("ifpic.spi"));
}

TEST_F(PictureLoaderUnderWine, TheInventoryFindsAPluginInTheSystemFolderAndTheLoaderUsesIt) {
    Install("ifgif.spi", {}, files_.SystemFolder());
    const std::string listFile = folder_ + "SPI.DAT";
    // Noted before Rescan writes the file, so TearDown removes it even if the test stops early.
    installed_.push_back(listFile);
    TSettings settings;
    PluginInventory inventory(settings, files_, codePage_);
    inventory.Rescan();
    std::string systemFolder = files_.SystemFolder();
    // Exactly one entry is expected, which depends on SetUp having removed stray plug-ins from the
    // program and system folders.
    EXPECT_EQ(inventory.PluginList, std::vector<std::string>{systemFolder + "ifgif.spi"});
    // value_or turns a list file that was not written into a plain mismatch.
    EXPECT_EQ(files_.ReadWhole(listFile).value_or(""), systemFolder + "ifgif.spi\r\n");
    EXPECT_TRUE(settings.PluginFlags[kPluginGif]);
    EXPECT_EQ(inventory.PictureFilter,
              "画像ﾌｧｲﾙ(*.BMP,*.JPG)|*.BMP;*.jpg;*.jpeg|GIFﾌｧｲﾙ(*.GIF)|*.GIF|すべてのﾌｧｲﾙ(*.*)|*.*");

    // The bare name finds the plug-in in the system folder too.
    loader_.SetPictureName(Picture("system.gif", MakeGif(2, 1, {2, 3})));
    EXPECT_EQ(loader_.Error(), 0);
    EXPECT_EQ(loader_.Picture().PixelAt(1, 0), kGifColours[3]);
}

// Takes over the handle and deletes it. The first call, without a buffer, returns just the size;
// the second fills the string.
std::string MetafileBits(HMETAFILE metafile) {
    std::string bits(GetMetaFileBitsEx(metafile, 0, nullptr), '\0');
    GetMetaFileBitsEx(metafile, static_cast<UINT>(bits.size()), bits.data());
    DeleteMetaFile(metafile);
    return bits;
}

TEST_F(PictureLoaderUnderWine, DrawsIconsAndMetafilesAtTheirNaturalSize) {
    // An enhanced metafile of 40 x 20 mm with a red rectangle over all of it.
    HDC screen = GetDC(nullptr);
    // The frame counts in hundredths of a millimetre, so 4000 is 40 mm.
    RECT frame{0, 0, 4000, 2000};
    HDC emfDc = CreateEnhMetaFileA(screen, nullptr, &frame, nullptr);
    // Turns the frame into pixels of this screen. With 1000 pixels over 250 mm it would be 4000 *
    // 1000 / 25000 = 160.
    int width = MulDiv(4000, GetDeviceCaps(screen, HORZRES), GetDeviceCaps(screen, HORZSIZE) * 100);
    int height = MulDiv(2000, GetDeviceCaps(screen, VERTRES), GetDeviceCaps(screen, VERTSIZE) * 100);
    ReleaseDC(nullptr, screen);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT all{0, 0, width, height};
    FillRect(emfDc, &all, red);
    SelectObject(emfDc, GetStockObject(WHITE_BRUSH));
    // A white ellipse in the top-left quarter. Its centre, at a quarter of the width and height,
    // must load white, while the middle of the picture lies outside it and stays red.
    Ellipse(emfDc, 0, 0, width / 2, height / 2);
    HENHMETAFILE emf = CloseEnhMetaFile(emfDc);
    std::string emfBits(GetEnhMetaFileBits(emf, 0, nullptr), '\0');
    GetEnhMetaFileBits(emf, static_cast<UINT>(emfBits.size()), reinterpret_cast<BYTE*>(emfBits.data()));
    DeleteEnhMetaFile(emf);
    loader_.SetPictureName(Picture("red.emf", emfBits));
    ASSERT_EQ(loader_.Error(), 0);
    // Two pixels of play, as the size goes through whole hundredths of a millimetre and back.
    EXPECT_NEAR(loader_.Picture().Width(), width, 2);
    EXPECT_NEAR(loader_.Picture().Height(), height, 2);
    EXPECT_EQ(loader_.Picture().PixelAt(width / 2, height / 2), (Rgb{255, 0, 0}));
    EXPECT_EQ(loader_.Picture().PixelAt(width / 4, height / 4), (Rgb{255, 255, 255}));
    Keep("emf");

    // A placeable metafile whose box is 100 x 50 units at 96 to the inch.
    HDC wmfDc = CreateMetaFileA(nullptr);
    SetWindowExtEx(wmfDc, 100, 50, nullptr);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    SelectObject(wmfDc, blue);
    SelectObject(wmfDc, GetStockObject(NULL_PEN));
    // Without a pen GDI draws a rectangle one pixel smaller each way, so 101 x 51 covers the box
    // of 100 x 50.
    Rectangle(wmfDc, 0, 0, 101, 51);
    std::string header;
    Put32(header, 0x9AC6CDD7);
    Put16(header, 0);
    for (unsigned v : {0u, 0u, 100u, 50u, 96u}) Put16(header, v);
    Put32(header, 0);
    // The checksum is the exclusive or of the ten 16-bit words before it. The casts to uint8_t
    // matter: a negative char would spread its sign over the high bits.
    unsigned checksum = 0;
    for (size_t i = 0; i < header.size(); i += 2)
        checksum ^= static_cast<uint8_t>(header[i]) | static_cast<uint8_t>(header[i + 1]) << 8;
    Put16(header, checksum);
    loader_.SetPictureName(Picture("blue.wmf", header + MetafileBits(CloseMetaFile(wmfDc))));
    ASSERT_EQ(loader_.Error(), 0);
    int dpi = [] {
        HDC dc = GetDC(nullptr);
        int value = GetDeviceCaps(dc, LOGPIXELSX);
        ReleaseDC(nullptr, dc);
        return value;
    }();
    // The box is 100/96 by 50/96 of an inch, so the size follows the screen: 100 x 50 at 96 DPI,
    // 150 x 75 at 144.
    EXPECT_EQ(loader_.Picture().Width(), MulDiv(100, dpi, 96));
    EXPECT_EQ(loader_.Picture().Height(), MulDiv(50, dpi, 96));
    EXPECT_EQ(loader_.Picture().PixelAt(loader_.Picture().Width() / 2, loader_.Picture().Height() / 2),
              (Rgb{0, 0, 255}));
    Keep("wmf");
    // The brushes were used in the metafile contexts, so they are deleted after both contexts have
    // been closed.
    DeleteObject(red);
    DeleteObject(blue);

    // A 16 x 16 icon of 24-bit green whose top-left pixel is transparent.
    std::string image;
    Put32(image, 40);
    Put32(image, 16);
    Put32(image, 32);  // the colour rows and the mask rows
    Put16(image, 1);
    Put16(image, 24);
    for (int i = 0; i < 6; ++i) Put32(image, 0);
    // Bottom-up rows: the top-left pixel is the first of the last row, black and masked out.
    for (int i = 0; i < 16 * 16; ++i) image += i == 15 * 16 ? std::string(3, '\0') : std::string{'\0', '\xFF', '\0'};
    // The mask has one bit a pixel, so a row is two bytes padded to four. Fifteen empty rows come
    // first, then the top row, whose highest bit marks the leftmost pixel as transparent.
    image += std::string(15 * 4, '\0') + std::string{'\x80', 0, 0, 0};
    std::string icon;
    // The icon directory: a reserved word, type 1 for icons, and one entry.
    Put16(icon, 0);
    Put16(icon, 1);
    Put16(icon, 1);
    icon += {16, 16, 0, 0};
    Put16(icon, 1);
    Put16(icon, 24);
    Put32(icon, static_cast<unsigned>(image.size()));
    // The image starts after the 6 bytes of the directory and the 16 of its single entry.
    Put32(icon, 22);
    loader_.SetPictureName(Picture("green.ico", icon + image));
    ASSERT_EQ(loader_.Error(), 0);
    EXPECT_EQ(loader_.Picture().Width(), 16);
    EXPECT_EQ(loader_.Picture().Height(), 16);
    EXPECT_EQ(loader_.Picture().PixelAt(8, 8), (Rgb{0, 255, 0}));
    EXPECT_EQ(loader_.Picture().PixelAt(0, 0), (Rgb{255, 255, 255})) << "transparent pixels show white";
    Keep("ico");

    loader_.SetPictureName(Picture("not.ico", "not an icon at all"));
    EXPECT_EQ(loader_.Error(), 2);
}

// The header's sizes are the file's own: a reference device of 800 pixels over some 430 km and a frame
// of some 537 m make a picture of 10 x 10 pixels, though the millimetres times 100 pass 32 bits.
TEST_F(PictureLoaderUnderWine, SizesAnEnhancedMetafileWhoseHeaderPassesThirtyTwoBits) {
    RECT frame{0, 0, 1000, 1000};
    HDC dc = CreateEnhMetaFileA(nullptr, nullptr, &frame, nullptr);
    Rectangle(dc, 0, 0, 10, 10);
    HENHMETAFILE emf = CloseEnhMetaFile(dc);
    std::string bits(GetEnhMetaFileBits(emf, 0, nullptr), '\0');
    GetEnhMetaFileBits(emf, static_cast<UINT>(bits.size()), reinterpret_cast<BYTE*>(bits.data()));
    DeleteEnhMetaFile(emf);
    // Overwrites one 32-bit field in place, so the length and the other fields stay as GDI wrote
    // them.
    auto patch = [&](size_t at, unsigned value) {
        std::string field;
        Put32(field, value);
        bits.replace(at, 4, field);
    };
    // rclFrame, then szlDevice and szlMillimeters of ENHMETAHEADER.
    for (size_t at : {32u, 36u}) patch(at, 53687091);
    for (size_t at : {72u, 76u}) patch(at, 800);
    for (size_t at : {80u, 84u}) patch(at, 42949673);
    loader_.SetPictureName(Picture("far.emf", bits));
    ASSERT_EQ(loader_.Error(), 0);
    // 53687091 * 800 / (42949673 * 100) is just under 10. The divisor is 4294967300, which is 4
    // more than 32 bits can count, so a 32-bit product would wrap to 4 and the size would be far
    // off.
    EXPECT_EQ(loader_.Picture().Width(), 10);
    EXPECT_EQ(loader_.Picture().Height(), 10);
}

// A metafile whose records were zeroed (or sized past the file, or miscounted) is refused before it is
// played: GDI plays a record of size 0 for ever.
TEST_F(PictureLoaderUnderWine, RefusesAnEnhancedMetafileWithBrokenRecords) {
    RECT frame{0, 0, 1000, 1000};
    HDC dc = CreateEnhMetaFileA(nullptr, nullptr, &frame, nullptr);
    // Several records, so that there is something between the header and the end record to spoil.
    for (int i = 0; i < 8; ++i) Rectangle(dc, i, i, 10 + i, 10 + i);
    HENHMETAFILE emf = CloseEnhMetaFile(dc);
    std::string good(GetEnhMetaFileBits(emf, 0, nullptr), '\0');
    GetEnhMetaFileBits(emf, static_cast<UINT>(good.size()), reinterpret_cast<BYTE*>(good.data()));
    DeleteEnhMetaFile(emf);
    // The header's own size field, whose low two bytes are enough here. The first record after the
    // header starts at this offset, with its type first and its size four bytes on.
    const size_t header = static_cast<uint8_t>(good[4]) | static_cast<uint8_t>(good[5]) << 8;
    // The zeroed case subtracts header + 40 from the unsigned size, which must not pass below
    // zero.
    ASSERT_GT(good.size(), header + 64);
    // Each call starts from a fresh copy of good, so a case differs from it in one field.
    auto patched = [&](size_t at, unsigned value) {
        std::string bits = good, field;
        Put32(field, value);
        return bits.replace(at, 4, field);
    };
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The zeroed case keeps the first record's type and size and the last 32 bytes, so the file is
    // as long as before: header + 8, then size - header - 40 zeros, then 32. The offsets 48 and 52
    // are the header's byte count and record count.
    const Case cases[] = {
        {"records zeroed",
         good.substr(0, header + 8) + std::string(good.size() - header - 40, '\0') + good.substr(good.size() - 32)},
        {"a record of size 6", patched(header + 4, 6)},
        {"a record reaching past the file", patched(header + 4, static_cast<unsigned>(good.size()))},
        {"more records counted than there are", patched(52, 100)},
        {"a file size past the file", patched(48, static_cast<unsigned>(good.size()) + 64)},
    };
    // The unspoilt file has to load first; this ties the refusals below to the changed bytes.
    loader_.SetPictureName(Picture("good.emf", good));
    EXPECT_EQ(loader_.Error(), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages_.shown.clear();
        std::string path = Picture("broken.emf", c.bytes);
        loader_.SetPictureName(path);
        EXPECT_EQ(loader_.Error(), 2);
        ASSERT_EQ(messages_.shown.size(), 1u);
        EXPECT_EQ(messages_.shown[0], "画像フォーマットが認識できません [" + path + "]");
    }
}

}  // namespace
}  // namespace vek::win32
