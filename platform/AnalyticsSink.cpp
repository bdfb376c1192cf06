/*
 * Turns each call into a JSON object with its name and arguments, appends it to the file if a path
 * is set, then keeps it in memory.
 */
#include "platform/AnalyticsSink.h"

#include <fstream>

AnalyticsSink& AnalyticsSink::Instance() {
    static AnalyticsSink sink;
    return sink;
}

void AnalyticsSink::Record(std::string call, JsonValue args) {
    JsonValue entry{{"call", std::move(call)}, {"args", std::move(args)}};
    if (!file_.empty()) {
        // Opened in append mode and closed again for each call, so the line is written out before
        // Record returns.
        std::ofstream out(file_, std::ios::app);
        out << entry.dump() << '\n';
    }
    calls_.push_back(std::move(entry));
}
