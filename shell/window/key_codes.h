#pragma once
#include <Qt>
#include <QtGlobal>

namespace kv {

// The virtual-key code the key handler acts on for a key press: the
// table's keys get their codes (the cursor keys, space, the letters, the
// numeric keypad's + and -, and the two keys right of P on a US layout,
// found by their position, whatever the layout); every other key gives 0,
// which passes the rate gate but does nothing. nativeScanCode is the X
// key code, or 0 where the platform has none (the bracket characters are
// then taken by their meaning).
int virtualKey(int qtKey, Qt::KeyboardModifiers mods, quint32 nativeScanCode);

}  // namespace kv
