// The chat markup on any text: link tags become their inner text with spans inside the layout
// text, image tags and emoji codes are found inside it, and the generator lays out every unit
// of it, four vertices each, so link boxes read only vertices that exist.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "engine/ui/TextGenerator.h"
#include "fuzz/FuzzSupport.h"
#include "ui/text/TextLinks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<LinkSpan> links;
    const std::string layout = uitext::BuildLayoutText(text, links);
    const std::u16string layout16 = base::Utf8ToUtf16(layout);
    const int units = static_cast<int>(layout16.size());
    FUZZ_CHECK(layout16.size() <= base::Utf8ToUtf16(text).size());
    int previousEnd = 0;
    for (const auto& link : links) {
        FUZZ_CHECK(link.startIndex % 4 == 0 && (link.endIndex + 1) % 4 == 0);
        FUZZ_CHECK(link.startIndex >= previousEnd && link.endIndex + 1 >= link.startIndex);
        FUZZ_CHECK((link.endIndex + 1) / 4 <= units);
        FUZZ_CHECK(!link.name.empty());
        previousEnd = link.endIndex + 1;
    }
    for (const auto* pattern : {&uitext::QuadPattern(), &uitext::EmojiPattern()}) {
        for (const auto& m : pattern->Matches(layout16)) FUZZ_CHECK(m.index() + m.length() <= layout16.size());
    }

    engine::TextGenerationSettings s;
    s.generationExtents = {200.0f, 0.0f};
    s.verticalOverflow = engine::VerticalWrapMode::Overflow;
    engine::TextGenerator gen;
    gen.Populate(layout, s);
    FUZZ_CHECK(gen.vertexCount() == 4 * (units + 1));
    FUZZ_CHECK(gen.characterCountVisible() == units);
    for (auto& link : links) {
        uitext::BuildLinkBoxes(link, gen.verts(), link.startIndex, link.endIndex);
        FUZZ_CHECK(link.startIndex >= gen.vertexCount() || !link.boxes.empty());
    }
    return 0;
}
