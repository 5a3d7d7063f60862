// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "boardaccessible.h"

#include "screenreaderlibraries.h"
#include "winboard.h"

#include "board/boardrecord.h"

#include "chain/dieposition.h"

#include <string>

namespace {

BSTR bstr(const std::string &utf8)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    BSTR text = ScreenReaderLibraries::instance().allocString(nullptr, UINT(length));
    if (!text)
        return nullptr;
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), text, length);
    return text;
}

// As VariantInit does: a variant that holds nothing.
void clear(VARIANT *variant)
{
    variant->vt = VT_EMPTY;
}

void setLong(VARIANT *variant, long value)
{
    clear(variant);
    variant->vt = VT_I4;
    variant->lVal = value;
}

} // namespace

BoardAccessible::BoardAccessible(WinBoard *board)
    : m_board(board)
{ }

void BoardAccessible::detach()
{
    m_board = nullptr;
    Release();
}

HRESULT BoardAccessible::QueryInterface(REFIID riid, void **object)
{
    if (!object)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == __uuidof(IAccessible)) {
        *object = static_cast<IAccessible *>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG BoardAccessible::AddRef()
{
    return ULONG(InterlockedIncrement(&m_references));
}

ULONG BoardAccessible::Release()
{
    const LONG left = InterlockedDecrement(&m_references);
    if (left == 0)
        delete this;
    return ULONG(left);
}

HRESULT BoardAccessible::GetTypeInfoCount(UINT *count)
{
    *count = 0;
    return S_OK;
}

HRESULT BoardAccessible::GetTypeInfo(UINT, LCID, ITypeInfo **)
{
    return E_NOTIMPL;
}

HRESULT BoardAccessible::GetIDsOfNames(REFIID, LPOLESTR *, UINT, LCID, DISPID *)
{
    return E_NOTIMPL;
}

HRESULT BoardAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS *, VARIANT *, EXCEPINFO *,
                                UINT *)
{
    return E_NOTIMPL;
}

std::vector<int> BoardAccessible::shownDice() const
{
    return m_board && m_board->record() ? m_board->record()->diceShown() : std::vector<int>();
}

int BoardAccessible::dieOf(const VARIANT &child) const
{
    if (child.vt != VT_I4)
        return -1;
    if (child.lVal == CHILDID_SELF)
        return 0;
    const std::vector<int> dice = shownDice();
    if (child.lVal < 1 || std::size_t(child.lVal) > dice.size())
        return -1;
    return dice[std::size_t(child.lVal - 1)];
}

HRESULT BoardAccessible::get_accParent(IDispatch **parent)
{
    if (!m_board)
        return RPC_E_DISCONNECTED;
    return ScreenReaderLibraries::instance().objectFromWindow(
        m_board->handle(), DWORD(OBJID_WINDOW), IID_IDispatch, reinterpret_cast<void **>(parent));
}

HRESULT BoardAccessible::get_accChildCount(long *count)
{
    if (!m_board)
        return RPC_E_DISCONNECTED;
    *count = long(shownDice().size());
    return S_OK;
}

HRESULT BoardAccessible::get_accChild(VARIANT child, IDispatch **dispatch)
{
    *dispatch = nullptr;
    // The dice are simple elements of the board, not objects of their own.
    return dieOf(child) > 0 ? S_FALSE : E_INVALIDARG;
}

HRESULT BoardAccessible::get_accName(VARIANT child, BSTR *name)
{
    *name = nullptr;
    if (!m_board)
        return RPC_E_DISCONNECTED;
    const int die = dieOf(child);
    if (die < 0)
        return E_INVALIDARG;
    *name = die == 0 ? bstr("Würfelkette") : bstr(m_board->record()->dieName(die));
    return S_OK;
}

HRESULT BoardAccessible::get_accValue(VARIANT, BSTR *value)
{
    *value = nullptr;
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT BoardAccessible::get_accDescription(VARIANT child, BSTR *description)
{
    *description = nullptr;
    if (!m_board)
        return RPC_E_DISCONNECTED;
    const int die = dieOf(child);
    if (die < 0)
        return E_INVALIDARG;
    const BoardRecord *record = m_board->record();
    if (!record)
        return S_FALSE;
    *description = bstr(die > 0 ? record->colourName(die) : record->summary());
    return S_OK;
}

HRESULT BoardAccessible::get_accRole(VARIANT child, VARIANT *role)
{
    const int die = dieOf(child);
    if (die < 0)
        return E_INVALIDARG;
    setLong(role, die == 0 ? ROLE_SYSTEM_LIST : ROLE_SYSTEM_LISTITEM);
    return S_OK;
}

HRESULT BoardAccessible::get_accState(VARIANT child, VARIANT *state)
{
    const int die = dieOf(child);
    if (die < 0)
        return E_INVALIDARG;
    // Inert, but not greyed: the board only shows.
    setLong(state, STATE_SYSTEM_READONLY);
    return S_OK;
}

HRESULT BoardAccessible::get_accHelp(VARIANT, BSTR *help)
{
    *help = nullptr;
    return S_FALSE;
}

HRESULT BoardAccessible::get_accHelpTopic(BSTR *file, VARIANT, long *topic)
{
    *file = nullptr;
    *topic = 0;
    return S_FALSE;
}

HRESULT BoardAccessible::get_accKeyboardShortcut(VARIANT, BSTR *shortcut)
{
    *shortcut = nullptr;
    return S_FALSE;
}

HRESULT BoardAccessible::get_accFocus(VARIANT *child)
{
    clear(child); // the board never takes the focus
    return S_FALSE;
}

HRESULT BoardAccessible::get_accSelection(VARIANT *children)
{
    clear(children);
    return S_FALSE;
}

HRESULT BoardAccessible::get_accDefaultAction(VARIANT, BSTR *action)
{
    *action = nullptr;
    return S_FALSE;
}

HRESULT BoardAccessible::accSelect(long, VARIANT)
{
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT BoardAccessible::accLocation(long *left, long *top, long *width, long *height,
                                     VARIANT child)
{
    if (!m_board)
        return RPC_E_DISCONNECTED;
    const int die = dieOf(child);
    if (die < 0)
        return E_INVALIDARG;
    RECT rect;
    if (die == 0) {
        GetWindowRect(m_board->handle(), &rect);
    } else {
        const BoardCell cell = DiePosition(die);
        rect = WinBoard::cellRect(cell.column, cell.row);
        MapWindowPoints(m_board->handle(), nullptr, reinterpret_cast<POINT *>(&rect), 2);
    }
    *left = rect.left;
    *top = rect.top;
    *width = rect.right - rect.left;
    *height = rect.bottom - rect.top;
    return S_OK;
}

HRESULT BoardAccessible::accNavigate(long direction, VARIANT start, VARIANT *end)
{
    clear(end);
    const int die = dieOf(start);
    if (die < 0)
        return E_INVALIDARG;
    const long count = long(shownDice().size());
    long target = 0;
    if (die == 0 && direction == NAVDIR_FIRSTCHILD)
        target = 1;
    else if (die == 0 && direction == NAVDIR_LASTCHILD)
        target = count;
    else if (die > 0 && (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN))
        target = start.lVal + 1;
    else if (die > 0 && (direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP))
        target = start.lVal - 1;
    if (target < 1 || target > count)
        return S_FALSE;
    setLong(end, target);
    return S_OK;
}

HRESULT BoardAccessible::accHitTest(long x, long y, VARIANT *child)
{
    clear(child);
    if (!m_board)
        return RPC_E_DISCONNECTED;
    POINT at{x, y};
    ScreenToClient(m_board->handle(), &at);
    RECT client;
    GetClientRect(m_board->handle(), &client);
    if (!PtInRect(&client, at))
        return S_FALSE;
    const std::vector<int> dice = shownDice();
    for (std::size_t k = 0; k < dice.size(); ++k) {
        const BoardCell cell = DiePosition(dice[k]);
        const RECT rect = WinBoard::cellRect(cell.column, cell.row);
        if (PtInRect(&rect, at)) {
            setLong(child, long(k + 1));
            return S_OK;
        }
    }
    setLong(child, CHILDID_SELF);
    return S_OK;
}

HRESULT BoardAccessible::accDoDefaultAction(VARIANT)
{
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT BoardAccessible::put_accName(VARIANT, BSTR)
{
    return E_NOTIMPL;
}

HRESULT BoardAccessible::put_accValue(VARIANT, BSTR)
{
    return E_NOTIMPL;
}
