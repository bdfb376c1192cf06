#pragma once
// Times a piece of code over many runs and logs wall-clock and thread CPU figures.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class CodeTimer {
public:
    using ActionDelegate = std::function<void()>;
    class IAction {
    public:
        virtual ~IAction() = default;
        virtual void Action() = 0;
    };
    static void Time(const std::string& name, int iterations, const ActionDelegate& action);
    static void Time(const std::string& name, int iterations, IAction* action);
    static std::int64_t StartTime(const std::string& name);
    static void StopTime(std::int64_t id, const std::string& name);
    static std::size_t Running();
};
