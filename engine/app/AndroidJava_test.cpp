/*
 * Drives the Java bridge through its handles against one registered test class. The fixture puts a
 * class with static fields in the registry, one of them holding an object with fields and methods
 * of its own. One test follows values through reads and calls, the other collects the messages of
 * the exceptions that bad reads and calls throw. The registry and the handle count are static and
 * outlive a test, so the fixture removes its class and checks the count after each one.
 */
#include "engine/app/AndroidJava.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class AndroidJavaTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto inner = std::make_shared<JavaInstance>();
        inner->className = "com/test/Inner";
        inner->fields["count"] = 7;
        inner->fields["name"] = std::string("seven");
        // Too large for 32 bits (an int ends at 2147483647), so a read that passed through int
        // would change the value.
        inner->fields["stamp"] = std::int64_t{5000000000};
        // Tags each argument with the type it arrived as. A value holds one alternative at a time,
        // so at most one of the four tests adds text; a null or an object adds nothing.
        inner->methods["Echo"] = [](const JavaArgs& args) -> JavaValue {
            std::string out;
            for (const JavaValue& a : args) {
                if (const auto* s = std::get_if<std::string>(&a)) out += "s:" + *s + ";";
                if (const auto* b = std::get_if<bool>(&a)) out += std::string("b:") + (*b ? "1" : "0") + ";";
                if (const auto* i = std::get_if<int>(&a)) out += "i:" + std::to_string(*i) + ";";
                if (const auto* l = std::get_if<std::int64_t>(&a)) out += "l:" + std::to_string(*l) + ";";
            }
            return out;
        };
        inner->methods["Fail"] = [](const JavaArgs&) -> JavaValue { throw JavaException("java.lang.IllegalStateException: not ready"); };
        auto def = std::make_shared<JavaClassDef>();
        def->staticFields["instance"] = inner;
        def->staticFields["LEVEL"] = 30;
        def->staticFields["nothing"] = JavaValue{};
        // Registered with dots and removed with slashes in TearDown, so both spellings must lead
        // to the same entry.
        JavaRegistry::RegisterClass("com.test.Outer$Nested", def);
    }
    void TearDown() override {
        JavaRegistry::UnregisterClass("com/test/Outer$Nested");
        // The test body's locals are gone by now, so a count above zero means a handle was leaked.
        EXPECT_EQ(JavaRegistry::LiveHandles(), 0);
    }
};

TEST_F(AndroidJavaTest, ClassesByEitherSpellingFieldsAndCalls) {
    AndroidJavaClass cls("com/test/Outer$Nested");
    EXPECT_EQ(cls.GetStatic<int>("LEVEL"), 30);
    EXPECT_EQ(std::get<int>(cls.GetStaticField("LEVEL", "I")), 30);
    AndroidJavaObject obj = cls.GetStaticObject("instance");
    // One handle for the class and one for the object.
    EXPECT_EQ(JavaRegistry::LiveHandles(), 2);
    EXPECT_EQ(obj.Get<int>("count"), 7);
    EXPECT_EQ(std::get<std::string>(obj.GetField("name", "Ljava/lang/String;")), "seven");
    EXPECT_EQ(std::get<int>(obj.GetField("count", "I")), 7);
    EXPECT_EQ(obj.Call<std::string>("Echo", std::string("a"), true, 5), "s:a;b:1;i:5;");
    // Longs keep all 64 bits and stay apart from ints, in arguments and in field reads.
    EXPECT_EQ(obj.Call<std::string>("Echo", std::int64_t{-4294967297}, 3), "l:-4294967297;i:3;");
    EXPECT_EQ(obj.Get<std::int64_t>("stamp"), 5000000000);
    EXPECT_EQ(std::get<std::int64_t>(obj.GetField("stamp", "J")), 5000000000);
    AndroidJavaObject same = ToJavaObject(cls.GetStaticField("instance", "Lcom.test.Inner;"), "instance");
    EXPECT_EQ(same.className(), "com/test/Inner");
}

TEST_F(AndroidJavaTest, ErrorsCarryTheJavaMessageAndHandlesAreReleased) {
    // Gives the exception's message, or "no error" if fn returns, a text that fails the checks
    // below. Other exception types are not caught here.
    const auto message = [](auto&& fn) {
        try {
            fn();
        } catch (const JavaException& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // The constructor throws, so no destructor runs; a handle counted before the throw would show
    // up in TearDown.
    EXPECT_EQ(message([] { AndroidJavaClass("com/test/Missing"); }), "java.lang.ClassNotFoundException: com/test/Missing");
    {
        AndroidJavaClass cls("com.test.Outer$Nested");
        AndroidJavaObject obj = cls.GetStaticObject("instance");
        EXPECT_EQ(message([&] { obj.Call("Fail"); }), "java.lang.IllegalStateException: not ready");
        EXPECT_NE(message([&] { obj.Call("Absent"); }).find("NoSuchMethodError"), std::string::npos);
        EXPECT_NE(message([&] { obj.GetField("count", "Z"); }).find("NoSuchFieldError"), std::string::npos);
        EXPECT_NE(message([&] { cls.GetStaticField("LEVEL", "Ljava/lang/String;"); }).find("NoSuchFieldError"), std::string::npos);
        EXPECT_NE(message([&] { cls.GetStaticObject("nothing"); }).find("NullPointerException"), std::string::npos);
        // Without a signature the field is found first and its type checked afterwards, hence a
        // cast error instead of a missing field.
        EXPECT_NE(message([&] { obj.Get<bool>("count"); }).find("ClassCastException"), std::string::npos);
        EXPECT_EQ(message([&] { obj.Get<std::int64_t>("count"); }), "java.lang.ClassCastException: count is not a long");
        EXPECT_EQ(message([&] { obj.Get<int>("stamp"); }), "java.lang.ClassCastException: stamp is not a int");
        EXPECT_NE(message([&] { obj.GetField("count", "J"); }).find("NoSuchFieldError"), std::string::npos);
        EXPECT_NE(message([&] { obj.GetField("stamp", "I"); }).find("NoSuchFieldError"), std::string::npos);
        // A move hands the handle over: the count stays at 2, and obj has nothing left to release.
        AndroidJavaObject moved = std::move(obj);
        EXPECT_EQ(JavaRegistry::LiveHandles(), 2);
        // The destructor calls Dispose again at the closing brace; if that counted twice, the
        // total would end at -1.
        moved.Dispose();
        EXPECT_NE(message([&] { moved.Call("Echo"); }).find("released"), std::string::npos);
        EXPECT_EQ(JavaRegistry::LiveHandles(), 1);
    }
}

}  // namespace
}  // namespace engine
