// SPDX-License-Identifier: GPL-3.0-or-later
// A UI Automation client, as Windows screen readers are one: lists a window's elements, or the names of the
// focus changes, through uiautomationcore.dll's flat API. Output in UTF-8 to a file, one line each.
//
//   uia_client tree CAPTION OUTPUT            every element: depth, control type, name and properties
//   uia_client focus CAPTION OUTPUT STOPFILE  "ready", then "focus NAME" for each focus change, until STOPFILE
//                                             exists (at most three minutes, after which it fails)
//
// Exit status 0 when done, 1 on any failure, said on the error output.
#include <windows.h>

#include <oleauto.h>

#include <cstdio>
#include <string>

namespace {

// The SDK's values (UIAutomationClient.h, UIAutomationCoreApi.h), declared here as MinGW-w64's headers lack the
// flat client API.
constexpr int ControlTypeProperty = 30003;
constexpr int NameProperty = 30005;
constexpr int AccessKeyProperty = 30007;
constexpr int IsKeyboardFocusableProperty = 30009;
constexpr int ValueIsReadOnlyProperty = 30046;
constexpr int FullDescriptionProperty = 30159;
constexpr int FocusChangedEvent = 20005;
constexpr int NavigateNextSibling = 1;
constexpr int NavigateFirstChild = 3;
constexpr int TreeScopeElement = 1;
constexpr int TreeScopeSubtree = 7;
constexpr int ConditionTrue = 0;
constexpr int ElementModeFull = 1;

using Node = void*;
using EventHandle = void*;

struct Condition {
    int type;
};

struct CacheRequest {
    Condition* viewCondition;
    int scope;
    int* properties;
    int propertyCount;
    int* patterns;
    int patternCount;
    int elementMode;
};

struct EventArgs {
    int type;
    int eventId;
};

using EventCallback = void(WINAPI*)(EventArgs*, SAFEARRAY*, BSTR);

struct Uia {
    HRESULT(WINAPI* nodeFromHandle)(HWND, Node*);
    HRESULT(WINAPI* getPropertyValue)(Node, int, VARIANT*);
    HRESULT(WINAPI* navigate)(Node, int, Condition*, CacheRequest*, SAFEARRAY**, BSTR*);
    HRESULT(WINAPI* nodeFromVariant)(VARIANT*, Node*);
    BOOL(WINAPI* nodeRelease)(Node);
    HRESULT(WINAPI* addEvent)(Node, int, EventCallback, int, int*, int, CacheRequest*, EventHandle*);
    HRESULT(WINAPI* removeEvent)(EventHandle);
};

Uia uia;
HANDLE output = INVALID_HANDLE_VALUE;
CRITICAL_SECTION outputLock;

int Fail(const char* what, HRESULT result = S_OK)
{
    std::fprintf(stderr, "uia_client: %s (0x%08lx)\n", what, static_cast<unsigned long>(result));
    return 1;
}

template <typename Function>
bool Find(HMODULE module, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    if (!function)
        std::fprintf(stderr, "uia_client: uiautomationcore.dll has no %s\n", name);
    return function != nullptr;
}

bool Load()
{
    HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
    if (!core)
        return false;
    return Find(core, "UiaNodeFromHandle", uia.nodeFromHandle)
        && Find(core, "UiaGetPropertyValue", uia.getPropertyValue) && Find(core, "UiaNavigate", uia.navigate)
        && Find(core, "UiaHUiaNodeFromVariant", uia.nodeFromVariant) && Find(core, "UiaNodeRelease", uia.nodeRelease)
        && Find(core, "UiaAddEvent", uia.addEvent) && Find(core, "UiaRemoveEvent", uia.removeEvent);
}

void Write(const std::wstring& line)
{
    std::wstring text;
    for (wchar_t c : line)
        text += c == L'\n' ? std::wstring(L"\\n") : std::wstring(1, c);
    text += L"\n";
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), bytes.data(), size, nullptr, nullptr);
    EnterCriticalSection(&outputLock);
    DWORD written = 0;
    WriteFile(output, bytes.data(), DWORD(bytes.size()), &written, nullptr);
    LeaveCriticalSection(&outputLock);
}

// A property's value as text: empty when the element does not support it or it is empty.
std::wstring Property(Node node, int property)
{
    VARIANT value;
    VariantInit(&value);
    if (FAILED(uia.getPropertyValue(node, property, &value)))
        return L"";
    std::wstring text;
    switch (value.vt) {
    case VT_BSTR:
        if (value.bstrVal)
            text.assign(value.bstrVal, SysStringLen(value.bstrVal));
        break;
    case VT_I4:
        text = std::to_wstring(value.lVal);
        break;
    case VT_BOOL:
        text = value.boolVal ? L"true" : L"false";
        break;
    default:
        break;
    }
    VariantClear(&value);
    return text;
}

const wchar_t* ControlTypeName(const std::wstring& id)
{
    static const struct {
        const wchar_t* id;
        const wchar_t* name;
    } names[] = {
        {L"50000", L"Button"}, {L"50002", L"CheckBox"}, {L"50003", L"ComboBox"}, {L"50004", L"Edit"},
        {L"50006", L"Image"}, {L"50007", L"ListItem"}, {L"50008", L"List"}, {L"50009", L"Menu"},
        {L"50010", L"MenuBar"}, {L"50011", L"MenuItem"}, {L"50014", L"ScrollBar"}, {L"50020", L"Text"},
        {L"50021", L"ToolBar"}, {L"50025", L"Custom"}, {L"50026", L"Group"}, {L"50030", L"Document"},
        {L"50032", L"Window"}, {L"50033", L"Pane"}, {L"50037", L"TitleBar"},
    };
    for (const auto& entry : names)
        if (id == entry.id)
            return entry.name;
    return nullptr;
}

// One line for an element: its control type and name, then its read-only state, description, key and whether
// it takes the keyboard focus, where it has them. A line break within a text is written as \n.
std::wstring Describe(Node node)
{
    const std::wstring type = Property(node, ControlTypeProperty);
    const wchar_t* typeName = ControlTypeName(type);
    std::wstring line = typeName ? typeName : L"ControlType" + type;
    line += L" \"" + Property(node, NameProperty) + L"\"";
    if (Property(node, ValueIsReadOnlyProperty) == L"true")
        line += L" readonly";
    const std::wstring description = Property(node, FullDescriptionProperty);
    if (!description.empty())
        line += L" description=\"" + description + L"\"";
    // Qt tells a control's key binding as its access key.
    const std::wstring key = Property(node, AccessKeyProperty);
    if (!key.empty())
        line += L" key=\"" + key + L"\"";
    if (Property(node, IsKeyboardFocusableProperty) == L"true")
        line += L" focusable";
    return line;
}

// The first element of requested data, its node.
Node FirstNode(SAFEARRAY* data)
{
    if (!data)
        return nullptr;
    LONG index[2] = {0, 0};
    VARIANT value;
    VariantInit(&value);
    Node node = nullptr;
    if (SUCCEEDED(SafeArrayGetElement(data, index, &value)))
        uia.nodeFromVariant(&value, &node);
    VariantClear(&value);
    return node;
}

Node Navigate(Node node, int direction)
{
    Condition condition{ConditionTrue};
    CacheRequest request{&condition, TreeScopeElement, nullptr, 0, nullptr, 0, ElementModeFull};
    SAFEARRAY* data = nullptr;
    BSTR structure = nullptr;
    if (FAILED(uia.navigate(node, direction, &condition, &request, &data, &structure)))
        return nullptr;
    Node next = FirstNode(data);
    if (data)
        SafeArrayDestroy(data);
    SysFreeString(structure);
    return next;
}

void Walk(Node node, int depth)
{
    Write(std::wstring(size_t(depth) * 2, L' ') + Describe(node));
    Node child = Navigate(node, NavigateFirstChild);
    while (child) {
        Walk(child, depth + 1);
        Node next = Navigate(child, NavigateNextSibling);
        uia.nodeRelease(child);
        child = next;
    }
}

void WINAPI FocusChanged(EventArgs*, SAFEARRAY* data, BSTR)
{
    Node node = FirstNode(data);
    if (!node) {
        Write(L"focus (no element)");
        return;
    }
    Write(L"focus " + Property(node, NameProperty));
    uia.nodeRelease(node);
}

// The window, looked for during a minute: the program may still be starting.
HWND FindProgramWindow(const wchar_t* caption)
{
    for (int attempt = 0; attempt < 600; ++attempt) {
        if (HWND window = FindWindowW(nullptr, caption))
            return window;
        Sleep(100);
    }
    return nullptr;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const std::wstring mode = argc > 1 ? argv[1] : L"";
    if (!((mode == L"tree" && argc == 4) || (mode == L"focus" && argc == 5))) {
        std::fprintf(stderr, "usage: uia_client tree CAPTION OUTPUT | focus CAPTION OUTPUT STOPFILE\n");
        return 2;
    }
    InitializeCriticalSection(&outputLock);
    output = CreateFileW(argv[3], GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
    if (output == INVALID_HANDLE_VALUE)
        return Fail("cannot write the output file", HRESULT_FROM_WIN32(GetLastError()));
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)) || !Load())
        return Fail("no UI Automation");
    HWND window = FindProgramWindow(argv[2]);
    if (!window)
        return Fail("no window with the caption given");
    Node root = nullptr;
    HRESULT result = uia.nodeFromHandle(window, &root);
    if (FAILED(result) || !root)
        return Fail("UiaNodeFromHandle", result);

    if (mode == L"tree") {
        Walk(root, 0);
        uia.nodeRelease(root);
        CloseHandle(output);
        return 0;
    }

    Condition condition{ConditionTrue};
    CacheRequest request{&condition, TreeScopeElement, nullptr, 0, nullptr, 0, ElementModeFull};
    EventHandle handle = nullptr;
    result = uia.addEvent(root, FocusChangedEvent, FocusChanged, TreeScopeSubtree, nullptr, 0, &request, &handle);
    if (FAILED(result))
        return Fail("UiaAddEvent for focus changes", result);
    Write(L"ready");
    bool stopped = false;
    for (int tick = 0; tick < 1800 && !stopped; ++tick) {
        stopped = GetFileAttributesW(argv[4]) != INVALID_FILE_ATTRIBUTES;
        if (!stopped)
            Sleep(100);
    }
    uia.removeEvent(handle);
    uia.nodeRelease(root);
    CloseHandle(output);
    if (!stopped)
        return Fail("no stop file within three minutes");
    return 0;
}
