#pragma once
#include <string>
#include <vector>

// Named samples for the scripts' profiler: ids by name, nested begin/end timing in milliseconds.
class LuaProfiler {
public:
    static inline std::vector<std::string> list;
    static void Clear();
    static int GetID(const std::string& name);
    static void BeginSample(int id);
    static void EndSample();
    // Total milliseconds recorded for a sample id.
    static double TotalMs(int id);
};
