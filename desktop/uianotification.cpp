// SPDX-License-Identifier: GPL-3.0-or-later
// UI Automation notification: a message that Windows screen readers speak, raised for a top-level window.
#include "uianotification.h"

#include <QWidget>

#include <windows.h>

#include <oleauto.h>
#include <unknwn.h>

namespace {

// The values of the SDK's NotificationKind_ActionCompleted and NotificationProcessing_ImportantMostRecent: a
// result that the user's action brought, of which only the newest is worth hearing.
constexpr int ActionCompleted = 2;
constexpr int ImportantMostRecent = 1;

// The provider is an IRawElementProviderSimple; only its IUnknown is used here.
using HostProviderFromHwnd = HRESULT(WINAPI*)(HWND, IUnknown**);
using RaiseNotificationEvent = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);

struct UiaFunctions {
    HostProviderFromHwnd hostProvider = nullptr;
    RaiseNotificationEvent raise = nullptr;
};

const UiaFunctions& Functions()
{
    static const UiaFunctions functions = [] {
        UiaFunctions found;
        if (HMODULE core = LoadLibraryW(L"uiautomationcore.dll")) {
            found.hostProvider =
                reinterpret_cast<HostProviderFromHwnd>(reinterpret_cast<void*>(GetProcAddress(core, "UiaHostProviderFromHwnd")));
            found.raise =
                reinterpret_cast<RaiseNotificationEvent>(reinterpret_cast<void*>(GetProcAddress(core, "UiaRaiseNotificationEvent")));
        }
        return found;
    }();
    return functions;
}

} // namespace

bool RaiseUiaNotification(QWidget* widget, const QString& message)
{
    const UiaFunctions& uia = Functions();
    if (!uia.hostProvider || !uia.raise)
        return false;
    QWidget* const window = widget->window();
    if (!window->testAttribute(Qt::WA_WState_Created))
        return false;
    IUnknown* provider = nullptr;
    if (FAILED(uia.hostProvider(reinterpret_cast<HWND>(window->winId()), &provider)) || !provider)
        return false;
    BSTR text = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(message.utf16()), UINT(message.size()));
    BSTR activity = SysAllocString(L"Stovrin.Announcement");
    const HRESULT result = uia.raise(provider, ActionCompleted, ImportantMostRecent, text, activity);
    SysFreeString(activity);
    SysFreeString(text);
    provider->Release();
    return SUCCEEDED(result);
}
