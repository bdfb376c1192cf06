#pragma once
// The Java bridge: class and object handles by name, field reads and method calls by name, as
// game code on a phone sees them. Headless there is no virtual machine; the Java side is a
// registry of classes that a device stand-in fills. Every handle counts as live until it is
// released (end of scope, or Dispose), so a caller that leaks one is caught by LiveHandles().
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The Java class of the engine's player activity; its static "currentActivity" is the running one.
inline constexpr std::string_view kPlayerActivityClass = "com/orbit/engine/player/PlayerActivity";

struct JavaInstance;

// A value crossing the bridge: nothing (void, null), a boolean, an int, a long, a string or an
// object. Int and long stay apart as in Java: a call or field typed long never takes an int.
using JavaValue = std::variant<std::monostate, bool, int, std::int64_t, std::string, std::shared_ptr<JavaInstance>>;
using JavaArgs = std::vector<JavaValue>;
using JavaMethod = std::function<JavaValue(const JavaArgs&)>;

// An error thrown on the Java side; what() is the Java side's message.
class JavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One object on the Java side: its class name, its fields and its methods by name.
struct JavaInstance {
    std::string className;
    std::map<std::string, JavaValue, std::less<>> fields;
    std::map<std::string, JavaMethod, std::less<>> methods;
};

// One class on the Java side: static fields and static methods by name.
struct JavaClassDef {
    std::map<std::string, JavaValue, std::less<>> staticFields;
    std::map<std::string, JavaMethod, std::less<>> staticMethods;
};

class JavaRegistry {
public:
    // Names use '/' or '.' between the package parts; both spell the same class.
    static void RegisterClass(std::string_view name, std::shared_ptr<JavaClassDef> def);
    static void UnregisterClass(std::string_view name);
    static std::shared_ptr<JavaClassDef> FindClass(std::string_view name);
    static std::string NormalizeName(std::string_view name);
    // Handles made and not yet released.
    static int LiveHandles();
};

namespace detail {
void ThrowFieldType(std::string_view field, std::string_view wanted);
template <class T>
T Expect(const JavaValue& v, std::string_view what);
}  // namespace detail

// A handle on a Java object. Move-only; released at the end of its scope or by Dispose.
class AndroidJavaObject {
public:
    AndroidJavaObject() = default;
    explicit AndroidJavaObject(std::shared_ptr<JavaInstance> instance);
    AndroidJavaObject(AndroidJavaObject&& other) noexcept;
    AndroidJavaObject& operator=(AndroidJavaObject&& other) noexcept;
    AndroidJavaObject(const AndroidJavaObject&) = delete;
    AndroidJavaObject& operator=(const AndroidJavaObject&) = delete;
    ~AndroidJavaObject() { Dispose(); }

    void Dispose();
    bool valid() const { return instance_ != nullptr; }
    const std::string& className() const;

    // Calls a method by name; the arguments are texts, booleans, ints or longs.
    JavaValue CallValue(std::string_view method, const JavaArgs& args = {}) const;
    // Call<T> reads the result as T; plain Call drops it.
    template <class T = void, class... A>
    T Call(std::string_view method, A&&... args) const {
        JavaValue result = CallValue(method, JavaArgs{JavaValue(std::forward<A>(args))...});
        if constexpr (!std::is_void_v<T>) return detail::Expect<T>(result, method);
    }
    // Instance field reads; GetField with a JNI signature ("I", "J", "Z", "Ljava/lang/String;",
    // "Lsome/Class;") checks the field's type as well.
    JavaValue GetValue(std::string_view field) const;
    template <class T>
    T Get(std::string_view field) const {
        return detail::Expect<T>(GetValue(field), field);
    }
    JavaValue GetField(std::string_view field, std::string_view signature) const;

private:
    std::shared_ptr<JavaInstance> instance_;
};

// A handle on a Java class found by name; a missing class throws JavaException.
class AndroidJavaClass {
public:
    explicit AndroidJavaClass(std::string_view name);
    AndroidJavaClass(AndroidJavaClass&& other) noexcept;
    AndroidJavaClass& operator=(AndroidJavaClass&&) = delete;
    AndroidJavaClass(const AndroidJavaClass&) = delete;
    AndroidJavaClass& operator=(const AndroidJavaClass&) = delete;
    ~AndroidJavaClass() { Dispose(); }

    void Dispose();
    const std::string& name() const { return name_; }

    JavaValue CallStaticValue(std::string_view method, const JavaArgs& args = {}) const;
    JavaValue GetStaticValue(std::string_view field) const;
    template <class T>
    T GetStatic(std::string_view field) const {
        return detail::Expect<T>(GetStaticValue(field), field);
    }
    JavaValue GetStaticField(std::string_view field, std::string_view signature) const;
    // A static object field as its own handle (null throws).
    AndroidJavaObject GetStaticObject(std::string_view field) const;

private:
    std::string name_;
    std::shared_ptr<JavaClassDef> def_;
};

// An object result of a call as its own handle (null throws).
AndroidJavaObject ToJavaObject(const JavaValue& value, std::string_view what);

namespace detail {
template <class T>
T Expect(const JavaValue& v, std::string_view what) {
    if constexpr (std::is_same_v<T, AndroidJavaObject>) {
        return ToJavaObject(v, what);
    } else {
        if (const T* got = std::get_if<T>(&v)) return *got;
        if constexpr (std::is_same_v<T, std::string>) {
            // A null string reads as the empty text on this side.
            if (std::holds_alternative<std::monostate>(v)) return std::string();
        }
        ThrowFieldType(what, std::is_same_v<T, int>            ? "int"
                             : std::is_same_v<T, std::int64_t> ? "long"
                             : std::is_same_v<T, bool>         ? "boolean"
                                                               : "String");
        return T{};
    }
}
}  // namespace detail

}  // namespace engine
