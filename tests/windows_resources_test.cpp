// What Windows reads from the built programs without running them, through its own calls (Wine's,
// in the tests): icon 103 in every size Explorer asks for, each in 32-bit colour; the version
// resource; the manifest's common controls of version 6, its DPI awareness and supported systems. The
// test program itself links none of the programs' resources, so what it finds is theirs.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Program {
    const char* path; // as Wine sees it: Z: and the build machine's path
    const wchar_t* file;
    const wchar_t* name;
};

const Program Programs[] = {
    {CORVELLE_PROGRAM_PATH, L"corvelle.exe", L"corvelle"},
    {CORVELLE_BENCH_PATH, L"corvelle-bench.exe", L"corvelle-bench"},
};

// Resource types and names by number, as the wide calls take them (the narrow build's RT_ICON,
// RT_GROUP_ICON and CREATEPROCESS_MANIFEST_RESOURCE_ID are char pointers).
const LPCWSTR IconType = MAKEINTRESOURCEW(3);
const LPCWSTR GroupIconType = MAKEINTRESOURCEW(14);
const LPCWSTR ProgramManifest = MAKEINTRESOURCEW(1);

std::wstring wide(const char* text) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring out(length > 0 ? length : 1, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, &out[0], length);
    out.resize(out.size() - 1);
    return out;
}

// The program's file opened for its resources only.
class ResourceFile {
  public:
    explicit ResourceFile(const char* path)
        : module(LoadLibraryExW(wide(path).c_str(), nullptr,
                                LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
    ~ResourceFile() {
        if (module) FreeLibrary(module);
    }
    ResourceFile(const ResourceFile&) = delete;
    ResourceFile& operator=(const ResourceFile&) = delete;

    HMODULE handle() const { return module; }

    // The bytes of resource `id` of `type`; empty when there is none.
    std::vector<BYTE> bytes(LPCWSTR id, LPCWSTR type) const {
        HRSRC found = FindResourceW(module, id, type);
        if (!found) return {};
        HGLOBAL loaded = LoadResource(module, found);
        const BYTE* data = loaded ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
        if (!data) return {};
        return std::vector<BYTE>(data, data + SizeofResource(module, found));
    }

  private:
    HMODULE module;
};

// An icon group resource as Windows stores it: a 6-byte header, then 14-byte entries.
#pragma pack(push, 2)
struct GroupIconEntry {
    BYTE width; // 0 for 256
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id; // of the RT_ICON resource that holds the image
};
#pragma pack(pop)
static_assert(sizeof(GroupIconEntry) == 14, "the resource's entry layout");

std::vector<GroupIconEntry> groupEntries(const std::vector<BYTE>& group) {
    std::vector<GroupIconEntry> entries;
    if (group.size() < 6) return entries;
    const WORD count = static_cast<WORD>(group[4] | group[5] << 8);
    for (WORD i = 0; i < count && 6 + (i + 1) * sizeof(GroupIconEntry) <= group.size(); ++i) {
        GroupIconEntry entry;
        std::memcpy(&entry, group.data() + 6 + i * sizeof(GroupIconEntry), sizeof entry);
        entries.push_back(entry);
    }
    return entries;
}

int side(const GroupIconEntry& entry) {
    return entry.width == 0 ? 256 : entry.width;
}

// The width of the colour bitmap Windows makes of an icon image at its own size; 0 when it
// refuses the image.
int loadedWidth(const std::vector<BYTE>& image, int size) {
    HICON icon = CreateIconFromResourceEx(const_cast<BYTE*>(image.data()), static_cast<DWORD>(image.size()),
                                          TRUE, 0x00030000, size, size, LR_DEFAULTCOLOR);
    if (!icon) return 0;
    ICONINFO info{};
    BITMAP bitmap{};
    int width = 0;
    if (GetIconInfo(icon, &info)) {
        if (info.hbmColor && GetObjectW(info.hbmColor, sizeof bitmap, &bitmap)) width = bitmap.bmWidth;
        if (info.hbmColor) DeleteObject(info.hbmColor);
        if (info.hbmMask) DeleteObject(info.hbmMask);
    }
    DestroyIcon(icon);
    return width;
}

TEST(WindowsIcon, EachProgramHoldsIcon103InEverySizeAndWindowsLoadsEachImage) {
    // (side, bits): the window's two 32 x 32 images for desktops of few colours, then each size
    // in 32-bit colour.
    const std::vector<std::pair<int, int>> wanted = {{32, 4},  {32, 8},  {16, 32},
                                                     {32, 32}, {48, 32}, {256, 32}};
    for (const Program& program : Programs) {
        SCOPED_TRACE(program.path);
        ResourceFile file(program.path);
        ASSERT_NE(file.handle(), nullptr);
        const std::vector<GroupIconEntry> entries =
            groupEntries(file.bytes(MAKEINTRESOURCEW(103), GroupIconType));
        std::vector<std::pair<int, int>> found;
        for (const GroupIconEntry& entry : entries) found.push_back({side(entry), entry.bitCount});
        EXPECT_EQ(found, wanted);
        for (const GroupIconEntry& entry : entries) {
            SCOPED_TRACE(side(entry));
            const std::vector<BYTE> image = file.bytes(MAKEINTRESOURCEW(entry.id), IconType);
            ASSERT_EQ(image.size(), entry.bytes);
            EXPECT_EQ(loadedWidth(image, side(entry)), side(entry));
        }
    }
}

TEST(WindowsIcon, EachSizeAskedForIsServedByItsOwnImage) {
    // The size asked for, and the image Windows chooses for it on a true-colour desktop: at
    // 32 x 32, where the window's icons are loaded and Explorer draws medium icons, the 32-bit one.
    const struct {
        int size;
        int side;
        int bits;
    } cases[] = {{16, 16, 32}, {32, 32, 32}, {48, 48, 32}, {256, 256, 32}};
    ResourceFile file(Programs[0].path);
    ASSERT_NE(file.handle(), nullptr);
    std::vector<BYTE> group = file.bytes(MAKEINTRESOURCEW(103), GroupIconType);
    const std::vector<GroupIconEntry> entries = groupEntries(group);
    ASSERT_FALSE(entries.empty());
    HDC screen = GetDC(nullptr);
    ASSERT_GE(GetDeviceCaps(screen, BITSPIXEL), 24) << "these choices are those of a true-colour desktop";
    ReleaseDC(nullptr, screen);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const int id = LookupIconIdFromDirectoryEx(group.data(), TRUE, c.size, c.size, LR_DEFAULTCOLOR);
        const GroupIconEntry* chosen = nullptr;
        for (const GroupIconEntry& entry : entries)
            if (entry.id == id) chosen = &entry;
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(side(*chosen), c.side);
        EXPECT_EQ(chosen->bitCount, c.bits);
    }
}

std::wstring versionString(const std::vector<BYTE>& info, const wchar_t* name) {
    void* value = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    if (!VerQueryValueW(info.data(), path.c_str(), &value, &length) || !value) return L"(none)";
    std::wstring text(static_cast<const wchar_t*>(value), length);
    while (!text.empty() && text.back() == L'\0') text.pop_back();
    return text;
}

TEST(WindowsVersion, EachProgramNamesProductVersionDescriptionAndCopyright) {
    const std::wstring version = wide(CORVELLE_PROJECT_VERSION);
    int major = 0, minor = 0, patch = 0;
    ASSERT_EQ(std::sscanf(CORVELLE_PROJECT_VERSION, "%d.%d.%d", &major, &minor, &patch), 3);
    for (const Program& program : Programs) {
        SCOPED_TRACE(program.path);
        const std::wstring path = wide(program.path);
        const DWORD size = GetFileVersionInfoSizeW(path.c_str(), nullptr);
        ASSERT_GT(size, 0u) << "no version resource";
        std::vector<BYTE> info(size);
        ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));

        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT length = 0;
        ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
        ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
        EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
        EXPECT_EQ(fixed->dwFileVersionMS, static_cast<DWORD>(major << 16 | minor));
        EXPECT_EQ(fixed->dwFileVersionLS, static_cast<DWORD>(patch << 16));
        EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
        EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
        EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

        DWORD* translation = nullptr;
        ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                                   reinterpret_cast<void**>(&translation), &length));
        ASSERT_GE(length, 4u);
        EXPECT_EQ(*translation, static_cast<DWORD>(1200 << 16 | 0x409)); // US English, Unicode

        EXPECT_EQ(versionString(info, L"ProductName"), L"Corvelle");
        EXPECT_EQ(versionString(info, L"ProductVersion"), version);
        EXPECT_EQ(versionString(info, L"FileVersion"), version);
        EXPECT_EQ(versionString(info, L"OriginalFilename"), program.file);
        EXPECT_EQ(versionString(info, L"InternalName"), program.name);
        EXPECT_EQ(versionString(info, L"CompanyName"), L"Corvelle developers");
        EXPECT_EQ(versionString(info, L"FileDescription").rfind(L"Corvelle", 0), 0u)
            << "description: " << versionString(info, L"FileDescription").size() << " characters";
        const std::wstring copyright = versionString(info, L"LegalCopyright");
        EXPECT_EQ(copyright.rfind(L"Copyright (c) ", 0), 0u);
        EXPECT_NE(copyright.find(L"Corvelle developers"), std::wstring::npos);
        EXPECT_NE(copyright.find(L"MIT"), std::wstring::npos);
    }
}

// The file of the common controls that LoadLibrary gives in the current activation context, in
// lower case: the system folder's comctl32.dll (version 5), or version 6 from the side-by-side
// store, whose folder names the assembly.
std::wstring commonControlsFile() {
    HMODULE controls = LoadLibraryW(L"comctl32.dll");
    if (!controls) return L"(not loaded)";
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(controls, path, MAX_PATH);
    FreeLibrary(controls);
    std::wstring text = path;
    for (wchar_t& c : text) c = static_cast<wchar_t>(towlower(c));
    return text;
}

bool isVersion6(const std::wstring& file) {
    return file.find(L"\\winsxs\\") != std::wstring::npos &&
           file.find(L"microsoft.windows.common-controls_6595b64144ccf1df_6.") != std::wstring::npos;
}

// The activation context Windows makes of a program's manifest (resource 1 of RT_MANIFEST), as it
// does when the program starts.
class ProgramContext {
  public:
    explicit ProgramContext(const char* program) : path(wide(program)) {
        ACTCTXW request{};
        request.cbSize = sizeof request;
        request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
        request.lpSource = path.c_str();
        request.lpResourceName = ProgramManifest;
        context = CreateActCtxW(&request);
    }
    ~ProgramContext() {
        if (context != INVALID_HANDLE_VALUE) ReleaseActCtx(context);
    }
    ProgramContext(const ProgramContext&) = delete;
    ProgramContext& operator=(const ProgramContext&) = delete;

    HANDLE handle() const { return context; }

    // A setting of the manifest's windowsSettings in `space`, as Windows reads it; "(none)".
    std::wstring setting(const wchar_t* space, const wchar_t* name) const {
        wchar_t value[256] = {};
        SIZE_T written = 0;
        if (!QueryActCtxSettingsW(0, context, space, name, value, std::size(value), &written))
            return L"(none)";
        return value;
    }

  private:
    std::wstring path;
    HANDLE context = INVALID_HANDLE_VALUE;
};

TEST(WindowsManifest, EachProgramGetsTheCommonControlsOfVersion6) {
    // Without a manifest that asks for them a program gets the old controls: this test
    // program, which has none of its own.
    const std::wstring own = commonControlsFile();
    ASSERT_FALSE(isVersion6(own)) << std::string(own.begin(), own.end());
    for (const Program& program : Programs) {
        SCOPED_TRACE(program.path);
        ProgramContext context(program.path);
        ASSERT_NE(context.handle(), INVALID_HANDLE_VALUE)
            << "the program's manifest is refused: " << GetLastError();
        ULONG_PTR cookie = 0;
        ASSERT_TRUE(ActivateActCtx(context.handle(), &cookie));
        const std::wstring file = commonControlsFile();
        DeactivateActCtx(0, cookie);
        EXPECT_TRUE(isVersion6(file)) << std::string(file.begin(), file.end());
    }
}

// Windows settings of the manifest, as Windows reads them from the programs: per-monitor DPI
// awareness (version 2, else 1; before Windows 10 1607 dpiAware's "true/pm"), and the UTF-8 code
// page of their narrow calls.
TEST(WindowsManifest, EachProgramIsPerMonitorDpiAwareAndUtf8) {
    const struct {
        const wchar_t* space;
        const wchar_t* name;
        const wchar_t* value;
    } settings[] = {
        {L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness",
         L"PerMonitorV2, PerMonitor"},
        {L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware", L"true/pm"},
        {L"http://schemas.microsoft.com/SMI/2019/WindowsSettings", L"activeCodePage", L"UTF-8"},
    };
    for (const Program& program : Programs) {
        SCOPED_TRACE(program.path);
        ProgramContext context(program.path);
        ASSERT_NE(context.handle(), INVALID_HANDLE_VALUE)
            << "the program's manifest is refused: " << GetLastError();
        for (const auto& wanted : settings) {
            SCOPED_TRACE(std::string(wanted.name, wanted.name + std::wcslen(wanted.name)));
            const std::wstring value = context.setting(wanted.space, wanted.name);
            EXPECT_EQ(value, wanted.value) << std::string(value.begin(), value.end());
        }
    }
}

// As the registry and the manifest write a GUID, in upper case.
std::wstring guidText(const GUID& id) {
    wchar_t text[40] = {};
    std::swprintf(text, std::size(text), L"{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned long>(id.Data1), id.Data2, id.Data3, id.Data4[0], id.Data4[1],
                  id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
    return text;
}

// The systems the programs declare they were written for, as Windows reads them: Windows Vista,
// 7, 8, 8.1 and 10 (which 11 shares), so that none runs them in an older one's compatibility mode.
TEST(WindowsManifest, EachProgramDeclaresTheSystemsFromVistaTo11) {
    const std::vector<std::wstring> wanted = {
        L"{E2011457-1546-43C5-A5FE-008DEEE3D3F0}", L"{35138B9A-5D96-4FBD-8E2D-A2440225F93A}",
        L"{4A2F28E3-53B9-4441-BA9C-D69D4A4A6E38}", L"{1F676C76-80E1-4239-95BB-83D0F6D0DA78}",
        L"{8E0F7A12-BFB3-4FE8-B9A5-48FD50A15A9A}"};
    for (const Program& program : Programs) {
        SCOPED_TRACE(program.path);
        ProgramContext context(program.path);
        ASSERT_NE(context.handle(), INVALID_HANDLE_VALUE)
            << "the program's manifest is refused: " << GetLastError();
        std::vector<BYTE> buffer(4096);
        SIZE_T needed = 0;
        ASSERT_TRUE(QueryActCtxW(0, context.handle(), nullptr, CompatibilityInformationInActivationContext,
                                 buffer.data(), buffer.size(), &needed))
            << GetLastError();
        DWORD count = 0;
        std::memcpy(&count, buffer.data(), sizeof count);
        // Each element a GUID and its type: from Windows 10 on (and in Wine) 32 bytes with its
        // MaxVersionTested, from offset 8; before, 20 bytes from offset 4, as mingw-w64's
        // winnt.h still declares it. The size Windows reports tells which.
        const bool withVersion = needed == 8 + count * 32u;
        const std::size_t first = withVersion ? 8 : 4, stride = withVersion ? 32 : 20;
        std::vector<std::wstring> found;
        for (DWORD i = 0; i < count && first + (i + 1) * stride <= needed; ++i) {
            GUID id;
            DWORD type = 0;
            std::memcpy(&id, buffer.data() + first + i * stride, sizeof id);
            std::memcpy(&type, buffer.data() + first + i * stride + sizeof id, sizeof type);
            if (type == ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS) found.push_back(guidText(id));
        }
        EXPECT_EQ(found, wanted);
    }
}

} // namespace
