// From layer name to texture file: only the "bmp" extension opens a file, always in a data folder.
#include "media/data_folder.h"
#include "model/face_model.h"
#include "platform/fake/fake_platform.h"
#include "tests/model_dxf_text.h"
#include "tests/model_mipmap_recorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Checks which layer names lead to a texture file and which path is then asked for, with a
// recorder in place of real texture loading. Names go in two ways: inside a DXF text with one
// square, where the reader turns underscores into full stops, or already converted, straight to
// loadLayerTexture. A table covers the extension rule; a list of names with slashes and ".."
// covers the folder rule, first with data/ alone and then with an installed data folder on disk.
// The recorder's list outlives a test, so it is reset before each one.
struct NameCase {
    const char* layerInFile;
    const char* converted;
    const char* opened; // nullptr: no file opened, untextured, no message
};

// The extension runs from the first full stop to the end and must be "bmp" as a whole, in either
// letter case. So "a_b_bmp" has the extension "b.bmp" and opens nothing, while "Stone_BMP" opens a
// file whose path keeps the capitals.
const NameCase nameCases[] = {
    {"stone_bmp", "stone.bmp", "data/stone.bmp"},
    {"Stone_BMP", "Stone.BMP", "data/Stone.BMP"},
    {"stone", "stone", nullptr},
    {"stone_jpg", "stone.jpg", nullptr},
    {"a_b_bmp", "a.b.bmp", nullptr},
    {"wood_bmpxyz", "wood.bmpxyz", nullptr},
    {"wood_bMp", "wood.bMp", "data/wood.bMp"},
    {"_bmp", ".bmp", "data/.bmp"},
    {"dot_", "dot.", nullptr},
};

class TextureName : public testing::TestWithParam<NameCase> {
  protected:
    void SetUp() override {
        platform::fake::reset();
        mipmap_recorder::reset();
    }
    bool loadFailed = false;
};

TEST_P(TextureName, ReaderOpensTheFileThatTheRuleSelects) {
    const NameCase& c = GetParam();
    auto model = dxf_text::read(dxf_text::file(dxf_text::square(c.layerInFile)), loadFailed);
    EXPECT_STREQ(model->layers[0].name, c.converted);
    EXPECT_EQ(model->layers[0].textured, c.opened != nullptr);
    // Compares the whole list, so a second request fails as surely as a missing one.
    EXPECT_EQ(mipmap_recorder::requested,
              c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{});
    EXPECT_TRUE(platform::fake::boxes.empty());
    EXPECT_FALSE(loadFailed);
}

TEST_P(TextureName, OtherExtensionsLeaveTheTextureUntouched) {
    const NameCase& c = GetParam();
    // An arbitrary mark that shows whether the call wrote to the variable: it must survive when no
    // file is selected, and become the recorder's 1000 when one is.
    GLuint texture = 77;
    const ImageLoad result = loadLayerTexture(c.converted, texture, mipmap_recorder::textures);
    EXPECT_EQ(result.made, c.opened != nullptr);
    // The predicate must agree with what loadLayerTexture does for the same name.
    EXPECT_EQ(namesATexture(c.converted), c.opened != nullptr);
    EXPECT_EQ(texture, c.opened ? 1000u : 77u);
}

INSTANTIATE_TEST_SUITE_P(Rule, TextureName, testing::ValuesIn(nameCases));

// A name never leads out of data/: before the extension "bmp" can be found, a ".." in the name
// has already started an extension of its own.
class TexturePath : public testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        platform::fake::reset();
        mipmap_recorder::reset();
    }
    bool loadFailed = false;
};

// `folder` ends in '/'.
bool staysIn(const std::string& path, const std::string& folder) {
    // Works on the text alone and does not ask the file system. After the prefix it takes the
    // parts between slashes one by one and refuses a part that is exactly "..", even where the
    // path would come back: "data/sub/../x.bmp" fails. Empty parts pass, as in "data//abs.bmp".
    if (path.compare(0, folder.size(), folder) != 0) return false;
    std::size_t start = folder.size();
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

// Underscores become full stops, so "__/__/etc/passwd_bmp" turns into "../../etc/passwd.bmp". The
// last entry is an ordinary subfolder.
const char* const hostileNames[] = {
    "../../x_bmp",          "/abs_bmp",        "..__bmp",   "a/../../x_bmp", "x__bmp",
    "__/__/etc/passwd_bmp", "sub/../../x_bmp", "_._/x_bmp", "/../x_bmp",     "sub/x_bmp"};

// Also passes when nothing is requested; TexturePathRule below pins down which names do open a
// file.
TEST_P(TexturePath, NoFileOutsideDataIsOpened) {
    auto model = dxf_text::read(dxf_text::file(dxf_text::square(GetParam())), loadFailed);
    for (const std::string& path : mipmap_recorder::requested) EXPECT_TRUE(staysIn(path, "data/")) << path;
}

INSTANTIATE_TEST_SUITE_P(Hostile, TexturePath, testing::ValuesIn(hostileNames));

// The same names with an installed data folder that holds every file they could reach, and
// files of the same names just outside it: what is opened stays in one of the two folders.
class InstalledData : public testing::Test {
  protected:
    void SetUp() override {
        platform::fake::reset();
        mipmap_recorder::reset();
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        // The hash of the test's name, which includes the parameter's index, gives each case a
        // folder of its own, so cases run side by side do not delete each other's files.
        root =
            fs::temp_directory_path() /
            ("corvelle-texture-path-" +
             std::to_string(std::hash<std::string>()(std::string(test->name()) + test->test_suite_name())));
        // The folder's name is the same on each run, so remains of an interrupted run are cleared
        // first.
        fs::remove_all(root);
        fs::create_directories(root / "prefix" / "bin");
        // Set before installedDataFolder() is asked, since the installed folder is found from the
        // executable's.
        platform::fake::script.executableFolder = (root / "prefix" / "bin").string() + "/";
        installed = installedDataFolder();
        for (const char* name : {"x.bmp", "abs.bmp", "sub/x.bmp", "passwd.bmp", ".bmp"}) {
            // Joined without a separator: the installed folder must end in '/', which staysIn
            // needs too.
            touch(installed + name);
            touch((root / "prefix" / "share" / name).string());
            touch((root / name).string());
        }
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
        // TexturePathRule does not reset the platform itself and expects paths under data/, so the
        // executable folder set here must not outlast the test.
        platform::fake::reset();
    }
    // Makes the parent first, as "sub/x.bmp" needs. The content is no BMP; with the recorder in
    // place, the file only has to exist.
    static void touch(const std::string& path) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path) << "x";
    }

    fs::path root;
    std::string installed;
    bool loadFailed = false;
};

// Adds the parameter through the interface class, because InstalledData already derives from
// testing::Test and also serves plain TEST_F tests.
class InstalledTexturePath : public InstalledData, public testing::WithParamInterface<const char*> {};

TEST_P(InstalledTexturePath, NoFileOutsideTheDataFoldersIsOpened) {
    auto model = dxf_text::read(dxf_text::file(dxf_text::square(GetParam())), loadFailed);
    for (const std::string& path : mipmap_recorder::requested)
        EXPECT_TRUE(staysIn(path, "data/") || staysIn(path, installed)) << path;
}

TEST_F(InstalledData, NamesThatOpenAFileOpenTheInstalledCopy) {
    GLuint texture = 0;
    EXPECT_TRUE(loadLayerTexture("/abs.bmp", texture, mipmap_recorder::textures).made);
    EXPECT_TRUE(loadLayerTexture("sub/x.bmp", texture, mipmap_recorder::textures).made);
    EXPECT_FALSE(loadLayerTexture("../../x.bmp", texture, mipmap_recorder::textures).made);
    // The leading slash of "/abs.bmp" is simply appended, giving a double slash inside the
    // installed folder and not an absolute path. The refused name leaves no entry.
    EXPECT_EQ(mipmap_recorder::requested,
              (std::vector<std::string>{installed + "/abs.bmp", installed + "sub/x.bmp"}));
}

INSTANTIATE_TEST_SUITE_P(Hostile, InstalledTexturePath, testing::ValuesIn(hostileNames));

TEST(TexturePathRule, OpenedHostileNamesStayUnderData) {
    mipmap_recorder::reset();
    GLuint texture = 0;
    EXPECT_FALSE(loadLayerTexture("../../x.bmp", texture, mipmap_recorder::textures).made);
    EXPECT_TRUE(loadLayerTexture("/abs.bmp", texture, mipmap_recorder::textures).made);
    EXPECT_TRUE(loadLayerTexture("sub/x.bmp", texture, mipmap_recorder::textures).made);
    EXPECT_EQ(mipmap_recorder::requested, (std::vector<std::string>{"data//abs.bmp", "data/sub/x.bmp"}));
}

} // namespace
