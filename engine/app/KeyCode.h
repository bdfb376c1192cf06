/*
 * Defines the key codes from a single list of name and value rows, and declares the lookups
 * between a code and its name. ORBIT_KEYCODES applies whatever macro it is given to each row: here
 * that yields the enum members, and in KeyCode.cpp the name table, so a new row reaches both at
 * once. The names are the member identifiers turned into text, so renaming a member also changes
 * what ParseKeyCode accepts.
 */
#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Key codes with the engine's numbering: printable keys use their lower-case ASCII code, the
// rest follow from 256 (keypad), 273 (arrows), 282 (F keys), 323 (mouse buttons), 330 (pad).
#define ORBIT_KEYCODES(KEY) \
  KEY(None, 0) \
  KEY(Backspace, 8) \
  KEY(Tab, 9) \
  KEY(Clear, 12) \
  KEY(Return, 13) \
  KEY(Pause, 19) \
  KEY(Escape, 27) \
  KEY(Space, 32) \
  KEY(Exclaim, 33) \
  KEY(DoubleQuote, 34) \
  KEY(Hash, 35) \
  KEY(Dollar, 36) \
  KEY(Percent, 37) \
  KEY(Ampersand, 38) \
  KEY(Quote, 39) \
  KEY(LeftParen, 40) \
  KEY(RightParen, 41) \
  KEY(Asterisk, 42) \
  KEY(Plus, 43) \
  KEY(Comma, 44) \
  KEY(Minus, 45) \
  KEY(Period, 46) \
  KEY(Slash, 47) \
  KEY(Alpha0, 48) \
  KEY(Alpha1, 49) \
  KEY(Alpha2, 50) \
  KEY(Alpha3, 51) \
  KEY(Alpha4, 52) \
  KEY(Alpha5, 53) \
  KEY(Alpha6, 54) \
  KEY(Alpha7, 55) \
  KEY(Alpha8, 56) \
  KEY(Alpha9, 57) \
  KEY(Colon, 58) \
  KEY(Semicolon, 59) \
  KEY(Less, 60) \
  KEY(Equals, 61) \
  KEY(Greater, 62) \
  KEY(Question, 63) \
  KEY(At, 64) \
  KEY(LeftBracket, 91) \
  KEY(Backslash, 92) \
  KEY(RightBracket, 93) \
  KEY(Caret, 94) \
  KEY(Underscore, 95) \
  KEY(BackQuote, 96) \
  KEY(A, 97) \
  KEY(B, 98) \
  KEY(C, 99) \
  KEY(D, 100) \
  KEY(E, 101) \
  KEY(F, 102) \
  KEY(G, 103) \
  KEY(H, 104) \
  KEY(I, 105) \
  KEY(J, 106) \
  KEY(K, 107) \
  KEY(L, 108) \
  KEY(M, 109) \
  KEY(N, 110) \
  KEY(O, 111) \
  KEY(P, 112) \
  KEY(Q, 113) \
  KEY(R, 114) \
  KEY(S, 115) \
  KEY(T, 116) \
  KEY(U, 117) \
  KEY(V, 118) \
  KEY(W, 119) \
  KEY(X, 120) \
  KEY(Y, 121) \
  KEY(Z, 122) \
  KEY(LeftCurlyBracket, 123) \
  KEY(Pipe, 124) \
  KEY(RightCurlyBracket, 125) \
  KEY(Tilde, 126) \
  KEY(Delete, 127) \
  KEY(Keypad0, 256) \
  KEY(Keypad1, 257) \
  KEY(Keypad2, 258) \
  KEY(Keypad3, 259) \
  KEY(Keypad4, 260) \
  KEY(Keypad5, 261) \
  KEY(Keypad6, 262) \
  KEY(Keypad7, 263) \
  KEY(Keypad8, 264) \
  KEY(Keypad9, 265) \
  KEY(KeypadPeriod, 266) \
  KEY(KeypadDivide, 267) \
  KEY(KeypadMultiply, 268) \
  KEY(KeypadMinus, 269) \
  KEY(KeypadPlus, 270) \
  KEY(KeypadEnter, 271) \
  KEY(KeypadEquals, 272) \
  KEY(UpArrow, 273) \
  KEY(DownArrow, 274) \
  KEY(RightArrow, 275) \
  KEY(LeftArrow, 276) \
  KEY(Insert, 277) \
  KEY(Home, 278) \
  KEY(End, 279) \
  KEY(PageUp, 280) \
  KEY(PageDown, 281) \
  KEY(F1, 282) \
  KEY(F2, 283) \
  KEY(F3, 284) \
  KEY(F4, 285) \
  KEY(F5, 286) \
  KEY(F6, 287) \
  KEY(F7, 288) \
  KEY(F8, 289) \
  KEY(F9, 290) \
  KEY(F10, 291) \
  KEY(F11, 292) \
  KEY(F12, 293) \
  KEY(F13, 294) \
  KEY(F14, 295) \
  KEY(F15, 296) \
  KEY(Numlock, 300) \
  KEY(CapsLock, 301) \
  KEY(ScrollLock, 302) \
  KEY(RightShift, 303) \
  KEY(LeftShift, 304) \
  KEY(RightControl, 305) \
  KEY(LeftControl, 306) \
  KEY(RightAlt, 307) \
  KEY(LeftAlt, 308) \
  KEY(RightCommand, 309) \
  KEY(LeftCommand, 310) \
  KEY(LeftWindows, 311) \
  KEY(RightWindows, 312) \
  KEY(AltGr, 313) \
  KEY(Help, 315) \
  KEY(Print, 316) \
  KEY(SysReq, 317) \
  KEY(Break, 318) \
  KEY(Menu, 319) \
  KEY(Mouse0, 323) \
  KEY(Mouse1, 324) \
  KEY(Mouse2, 325) \
  KEY(Mouse3, 326) \
  KEY(Mouse4, 327) \
  KEY(Mouse5, 328) \
  KEY(Mouse6, 329) \
  KEY(JoystickButton0, 330) \
  KEY(JoystickButton1, 331) \
  KEY(JoystickButton2, 332) \
  KEY(JoystickButton3, 333) \
  KEY(JoystickButton4, 334) \
  KEY(JoystickButton5, 335) \
  KEY(JoystickButton6, 336) \
  KEY(JoystickButton7, 337) \
  KEY(JoystickButton8, 338) \
  KEY(JoystickButton9, 339) \
  KEY(JoystickButton10, 340) \
  KEY(JoystickButton11, 341) \
  KEY(JoystickButton12, 342) \
  KEY(JoystickButton13, 343) \
  KEY(JoystickButton14, 344) \
  KEY(JoystickButton15, 345) \
  KEY(JoystickButton16, 346) \
  KEY(JoystickButton17, 347) \
  KEY(JoystickButton18, 348) \
  KEY(JoystickButton19, 349)

// The values have gaps: the list jumps from 64 to 91, from 127 to 256, and skips 314. The fixed
// underlying type lets any int be cast to KeyCode, so code that receives one must expect values
// without a member; 65, for example, has no name, while 97 is A.
enum class KeyCode : int {
// The explicit value makes the order of the rows irrelevant to the numbering. Several runs are
// contiguous, so an index can be had by subtraction: Mouse2 is 325, and 325 - 323 = 2.
#define ORBIT_KEYCODE_ENUM(name, value) name = value,
  ORBIT_KEYCODES(ORBIT_KEYCODE_ENUM)
#undef ORBIT_KEYCODE_ENUM
};

// The member name ("Escape", "Alpha1", "A"); empty for a value that names no key.
std::string_view KeyCodeName(KeyCode key);
// Matches the whole member name, with case: "A" gives 97, while "a" and "1" give nullopt (the
// digit is "Alpha1"). "None" is a listed name and gives KeyCode::None, so test the optional itself
// and not the code for zero to learn whether parsing worked.
std::optional<KeyCode> ParseKeyCode(std::string_view name);

}  // namespace engine
