#pragma once
// The native message box of platforms that have none: shows nothing.
#include <string_view>

class NativeMessageStub {
public:
    static void ShowMessage(std::string_view, std::string_view) {}
};
