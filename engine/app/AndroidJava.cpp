/*
 * Models Java classes and objects in C++ for code written against a JNI-like interface.
 * Definitions are registered by name; a class handle looks one up, and calls and field reads go
 * through its maps of methods and fields. Failures surface as JavaException with the matching Java
 * error name in the text. Object and class handles share one count of live handles, which
 * construction raises and Dispose lowers.
 */
#include "engine/app/AndroidJava.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace engine {
namespace {

// Guards the map, not the contents of the definitions in it. Methods run without this lock, so
// they may look up or register classes themselves.
std::mutex g_classesMutex;
// Built on first use, so a class can be registered during static initialisation of another source
// file.
std::map<std::string, std::shared_ptr<JavaClassDef>, std::less<>>& Classes() {
    static std::map<std::string, std::shared_ptr<JavaClassDef>, std::less<>> classes;
    return classes;
}
// Counts handles that hold something, not distinct instances: two handles to one object count as
// two.
std::atomic<int> g_liveHandles{0};

// A field's value must match its JNI signature; a mismatch is the Java side's missing field.
bool MatchesSignature(const JavaValue& value, std::string_view signature) {
    // Primitive types need the exact alternative and do not accept null; an int is not widened for
    // "J".
    if (signature == "I") return std::holds_alternative<int>(value);
    if (signature == "J") return std::holds_alternative<std::int64_t>(value);
    if (signature == "Z") return std::holds_alternative<bool>(value);
    const bool null = std::holds_alternative<std::monostate>(value);
    if (signature == "Ljava/lang/String;") return null || std::holds_alternative<std::string>(value);
    // The size check requires at least one character between 'L' and ';'. For "La/B;" the
    // substring below is "a/B".
    if (signature.size() > 2 && signature.front() == 'L' && signature.back() == ';') {
        const auto* object = std::get_if<std::shared_ptr<JavaInstance>>(&value);
        // Null comes in two forms, an empty value or an empty instance pointer, and either fits
        // every class type.
        if (null || (object && !*object)) return true;
        // Names must be equal after normalising. There is no notion of a superclass, so a field
        // declared with a base type does not match a derived instance.
        return object && JavaRegistry::NormalizeName((*object)->className) ==
                             JavaRegistry::NormalizeName(signature.substr(1, signature.size() - 2));
    }
    // Arrays and the remaining primitives, such as "[I" or "F", end here and count as a mismatch.
    return false;
}

JavaValue ReadField(const std::map<std::string, JavaValue, std::less<>>& fields, std::string_view owner,
                    std::string_view field) {
    const auto it = fields.find(field);
    if (it == fields.end())
        throw JavaException("java.lang.NoSuchFieldError: no field " + std::string(field) + " in " + std::string(owner));
    return it->second;
}

// Methods are found by name alone, so there is no overloading: a method that accepts several
// argument lists must sort them out from args.
JavaValue Invoke(const std::map<std::string, JavaMethod, std::less<>>& methods, std::string_view owner,
                 std::string_view method, const JavaArgs& args) {
    const auto it = methods.find(method);
    if (it == methods.end())
        throw JavaException("java.lang.NoSuchMethodError: no method " + std::string(method) + " in " + std::string(owner));
    return it->second(args);
}

}  // namespace

// Turns "java.lang.String" into "java/lang/String". The registry does this on every entry, so both
// spellings reach the same class.
std::string JavaRegistry::NormalizeName(std::string_view name) {
    std::string out(name);
    std::replace(out.begin(), out.end(), '.', '/');
    return out;
}

// An existing class of that name is replaced. Handles already open keep the definition they were
// made with.
void JavaRegistry::RegisterClass(std::string_view name, std::shared_ptr<JavaClassDef> def) {
    std::lock_guard lock(g_classesMutex);
    Classes()[NormalizeName(name)] = std::move(def);
}

void JavaRegistry::UnregisterClass(std::string_view name) {
    std::lock_guard lock(g_classesMutex);
    Classes().erase(NormalizeName(name));
}

// The shared pointer is copied under the lock, so the definition outlives a later UnregisterClass
// for as long as the caller holds it.
std::shared_ptr<JavaClassDef> JavaRegistry::FindClass(std::string_view name) {
    std::lock_guard lock(g_classesMutex);
    const auto it = Classes().find(NormalizeName(name));
    return it == Classes().end() ? nullptr : it->second;
}

int JavaRegistry::LiveHandles() { return g_liveHandles.load(); }

void detail::ThrowFieldType(std::string_view field, std::string_view wanted) {
    throw JavaException("java.lang.ClassCastException: " + std::string(field) + " is not a " + std::string(wanted));
}

// A value of another type and a null object give the same exception; `what` only names the member
// in its message.
AndroidJavaObject ToJavaObject(const JavaValue& value, std::string_view what) {
    const auto* object = std::get_if<std::shared_ptr<JavaInstance>>(&value);
    if (!object || !*object)
        throw JavaException("java.lang.NullPointerException: " + std::string(what) + " gave no object");
    return AndroidJavaObject(*object);
}

AndroidJavaObject::AndroidJavaObject(std::shared_ptr<JavaInstance> instance) : instance_(std::move(instance)) {
    if (instance_) ++g_liveHandles;
}

// The count stays as it is, because the source gives up its instance and its later Dispose does
// nothing.
AndroidJavaObject::AndroidJavaObject(AndroidJavaObject&& other) noexcept : instance_(std::move(other.instance_)) {
    other.instance_.reset();
}

AndroidJavaObject& AndroidJavaObject::operator=(AndroidJavaObject&& other) noexcept {
    // Without this check, self-assignment would dispose of the very instance it is meant to keep.
    // Dispose comes first so that the old instance leaves the count: assigning one of two live
    // handles to the other takes it from 2 to 1.
    if (this != &other) {
        Dispose();
        instance_ = std::move(other.instance_);
        other.instance_.reset();
    }
    return *this;
}

// May be called repeatedly, since only a handle that still holds an instance lowers the count.
void AndroidJavaObject::Dispose() {
    if (instance_) {
        instance_.reset();
        --g_liveHandles;
    }
}

const std::string& AndroidJavaObject::className() const {
    // Static, so that the returned reference stays valid for an empty handle.
    static const std::string none;
    return instance_ ? instance_->className : none;
}

JavaValue AndroidJavaObject::CallValue(std::string_view method, const JavaArgs& args) const {
    if (!instance_) throw JavaException("java.lang.NullPointerException: call of " + std::string(method) + " on a released object");
    return Invoke(instance_->methods, instance_->className, method, args);
}

JavaValue AndroidJavaObject::GetValue(std::string_view field) const {
    if (!instance_) throw JavaException("java.lang.NullPointerException: read of " + std::string(field) + " on a released object");
    return ReadField(instance_->fields, instance_->className, field);
}

JavaValue AndroidJavaObject::GetField(std::string_view field, std::string_view signature) const {
    // Throws on a released object, so instance_ can be used below without another check.
    JavaValue value = GetValue(field);
    if (!MatchesSignature(value, signature))
        throw JavaException("java.lang.NoSuchFieldError: no field " + std::string(field) + " of type " +
                            std::string(signature) + " in " + instance_->className);
    return value;
}

AndroidJavaClass::AndroidJavaClass(std::string_view name)
    : name_(JavaRegistry::NormalizeName(name)), def_(JavaRegistry::FindClass(name)) {
    // Thrown before the count goes up. The destructor does not run for a handle whose constructor
    // threw, so the count stays balanced.
    if (!def_) throw JavaException("java.lang.ClassNotFoundException: " + name_);
    ++g_liveHandles;
}

AndroidJavaClass::AndroidJavaClass(AndroidJavaClass&& other) noexcept
    : name_(std::move(other.name_)), def_(std::move(other.def_)) {
    // An empty def_ marks the source as released, so the count passes to the new handle unchanged.
    other.def_.reset();
}

void AndroidJavaClass::Dispose() {
    if (def_) {
        def_.reset();
        --g_liveHandles;
    }
}

JavaValue AndroidJavaClass::CallStaticValue(std::string_view method, const JavaArgs& args) const {
    if (!def_) throw JavaException("java.lang.NullPointerException: call of " + std::string(method) + " on a released class");
    return Invoke(def_->staticMethods, name_, method, args);
}

JavaValue AndroidJavaClass::GetStaticValue(std::string_view field) const {
    if (!def_) throw JavaException("java.lang.NullPointerException: read of " + std::string(field) + " on a released class");
    return ReadField(def_->staticFields, name_, field);
}

// The static counterpart of AndroidJavaObject::GetField: absent and wrongly typed fields both
// appear as NoSuchFieldError, told apart by the message.
JavaValue AndroidJavaClass::GetStaticField(std::string_view field, std::string_view signature) const {
    JavaValue value = GetStaticValue(field);
    if (!MatchesSignature(value, signature))
        throw JavaException("java.lang.NoSuchFieldError: no static field " + std::string(field) + " of type " +
                            std::string(signature) + " in " + name_);
    return value;
}

// Gives a new counted handle to the shared instance; a null field throws instead of giving an
// empty handle.
AndroidJavaObject AndroidJavaClass::GetStaticObject(std::string_view field) const {
    return ToJavaObject(GetStaticValue(field), field);
}

}  // namespace engine
