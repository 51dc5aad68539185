/*
 * Translates Qt key presses into the key handler's codes, trying the bracket keys by position
 * first, then the letters, then a short table.
 */
#include "shell/window/key_codes.h"

#include "shell/keyboard.h"

namespace kv {

namespace {

// X key codes of the keys right of P on a US keyboard.
constexpr quint32 kScanOpenBracket = 34, kScanCloseBracket = 35;

// A known position decides alone: scan code 34 is the open bracket whatever character the layout
// puts there, and a bracket character typed at another position gives 0. The character counts only
// when the scan code is 0.
int bracketKey(int qtKey, quint32 scan) {
    if (scan == kScanOpenBracket) return vk::OpenBracket;
    if (scan == kScanCloseBracket) return vk::CloseBracket;
    if (scan != 0) return 0;
    if (qtKey == Qt::Key_BracketLeft) return vk::OpenBracket;
    if (qtKey == Qt::Key_BracketRight) return vk::CloseBracket;
    return 0;
}

}  // namespace

int virtualKey(int qtKey, Qt::KeyboardModifiers mods, quint32 nativeScanCode) {
    if (const int b = bracketKey(qtKey, nativeScanCode)) return b;
    // Qt's codes for A to Z are the capital letters' ASCII values, 65 to 90, which are also their
    // virtual-key codes.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;
    switch (qtKey) {
        case Qt::Key_Space:
            return vk::Space;
        case Qt::Key_Left:
            return vk::Left;
        case Qt::Key_Up:
            return vk::Up;
        case Qt::Key_Right:
            return vk::Right;
        case Qt::Key_Down:
            return vk::Down;
        case Qt::Key_Plus:
            return mods & Qt::KeypadModifier ? vk::Add : 0;
        case Qt::Key_Minus:
            return mods & Qt::KeypadModifier ? vk::Subtract : 0;
        default:
            return 0;
    }
}

}  // namespace kv
