// Plug-ins of names outside the loader's table under Wine: each says what it reads through
// "GetPluginInfo" and "IsSupported", and the loader passes over those that do not read a file.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>

#include "win32/loader_parts.h"

namespace vek::win32 {
namespace {

class DeclaredPluginsUnderWine : public ::testing::Test {
protected:
    void SetUp() override { folder_ = files_.ProgramFolder(); }
    void TearDown() override {
        for (const std::string& file : made_) DeleteFileA(file.c_str());
    }
    // `from` of the build's plug-ins, installed as `name` with a control file of `control`.
    std::string Install(const std::string& from, const std::string& name, const std::string& control = {}) {
        const std::string target = folder_ + name;
        EXPECT_TRUE(CopyFileA((folder_ + "plugins\\" + from).c_str(), target.c_str(), FALSE)) << from;
        made_.push_back(target);
        const std::string ctl = target.substr(0, target.size() - 4) + ".ctl";
        std::ofstream(ctl, std::ios::binary | std::ios::trunc) << control;
        made_.push_back(ctl);
        return target;
    }
    std::string Picture(const std::string& name, const std::string& fixture) {
        const std::string path = folder_ + name;
        CopyFileA((folder_ + "codec_pictures\\" + fixture).c_str(), path.c_str(), FALSE);
        made_.push_back(path);
        return path;
    }

    LoaderParts parts_;
    Win32FileSystem& files_ = parts_.files;
    std::vector<test::FakeMessageBoxes::Shown>& shown_ = parts_.messages.shown;
    PictureFormats formats_{parts_.plugins, nullptr, parts_.codePage};
    TVekAll loader_{parts_.Platform(formats_)};
    std::string folder_;
    std::vector<std::string> made_;
};

TEST_F(DeclaredPluginsUnderWine, AWebpFileIsReadByThePluginThatDeclaresItPastThoseThatDoNot) {
    formats_.SetPluginList({
        Install("ifwebp.spi", "ifexport.spi", "kind=00XN\n"),
        Install("vekdep.dll", "ifnone.spi"),  // a library that exports nothing of the interface
        Install("ifwebp.spi", "ifother.spi", "patterns=*.xyz\n"),
        Install("ifwebp.spi", "ifrefuse.spi", "supported=0\n"),
        Install("ifwebp.spi", "ifcrash.spi", "crash=1\n"),
        Install("ifwebp.spi", "ifwebp.spi", "head=PNG\n"),
    });
    ASSERT_EQ(formats_.Plugins().size(), 4u) << "the export plug-in and the library without entries";
    EXPECT_EQ(formats_.Plugins().back().extensions, std::vector<std::string>{".WEBP"});

    loader_.SetPictureName(Picture("photo.webp", "palette.png"));
    ASSERT_EQ(loader_.Error(), 0) << (shown_.empty() ? "" : shown_[0].text);
    ASSERT_EQ(loader_.Picture().Width(), 4);
    EXPECT_EQ(loader_.Picture().PixelAt(0, 0), (Rgb{255, 0, 0}));
    EXPECT_EQ(loader_.Picture().PixelAt(3, 3), (Rgb{255, 255, 255}));
    EXPECT_EQ(GetModuleHandleA("ifwebp.spi"), nullptr) << "released after the load";

    // Without the one that reads it, the faulting plug-in's failure is what the user is told.
    formats_.SetPluginList({folder_ + "ifrefuse.spi", folder_ + "ifcrash.spi"});
    const std::string photo = folder_ + "photo.webp";
    loader_.SetPictureName(photo);
    EXPECT_EQ(loader_.Error(), kSusieInternalError);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].text, "その他のエラー [" + photo + "]");
}

}  // namespace
}  // namespace vek::win32
