// A timeline template's command list from bundle bytes (`TimelineCommands::Read`, the field
// "TimeLines" of a template's `OrbitCmtTimeLineCtrl`), with the camera kinds registered as the
// client has them. Bytes that are no JSON, or a list of the wrong shape, are refused with an
// exception the document reader reports; an accepted list gives commands that write back to a
// list which reads again to the same entries.
#include <cstddef>
#include <cstdint>
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/core/LogCapture.h"
#include "fuzz/FuzzSupport.h"
#include "timeline/TimelineCommands.h"
#include "world/cameras/CamerasInstall.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::LogCapture quiet;
    static const bool registered = (cameras::RegisterCameraComponents(), true);
    (void)registered;
    quiet.Clear();
    const nlohmann::json entries = nlohmann::json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
    if (entries.is_discarded()) return 0;
    try {
        const auto commands = timeline::TimelineCommands::Read(entries);
        const nlohmann::json written = timeline::TimelineCommands::Write(commands);
        FUZZ_CHECK(written.size() == commands.size());
        FUZZ_CHECK(timeline::TimelineCommands::Write(timeline::TimelineCommands::Read(written)) == written);
    } catch (const std::exception&) {
        // A list of the wrong shape or a setting of the wrong type: refused as a whole.
    }
    return 0;
}
