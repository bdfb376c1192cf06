// Animator controllers from bundle bytes (`RuntimeAnimatorController::FromJson`, the ".controller.json"
// asset kind), run by an animator: the first part of the input is the document, the rest drives
// the parameters and the steps. A refused document gives none; an accepted one runs without an
// escaping exception and its layer 0 always stands in one of its own states with a finite time.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::LogCapture quiet;
    quiet.Clear();
    FuzzedDataProvider in(data, size);
    const std::string doc = in.ConsumeRandomLengthString(size);  // a whole document, as a bundle holds it
    auto controller = engine::RuntimeAnimatorController::FromJson(doc);
    if (!controller) return 0;
    static engine::GameObject* host = engine::GameObject::Create("Host");
    auto* animator = host->GetComponent<engine::Animator>();
    if (animator == nullptr) animator = host->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    const auto& params = controller->parameters();
    for (int i = 0; i < 64 && in.remaining_bytes() > 0; ++i) {
        if (!params.empty()) {
            const auto& p = params[in.ConsumeIntegralInRange<std::size_t>(0, params.size() - 1)];
            switch (in.ConsumeIntegralInRange<int>(0, 3)) {
                case 0: animator->SetBool(p.name, in.ConsumeBool()); break;
                case 1: animator->SetTrigger(p.name); break;
                case 2: animator->SetFloat(p.name, in.ConsumeFloatingPoint<float>()); break;
                default: animator->SetInteger(p.name, in.ConsumeIntegral<int>()); break;
            }
        }
        animator->Update(in.ConsumeFloatingPointInRange<float>(0.0f, 2.0f));
        if (controller->layers().empty() || controller->layers()[0].states.empty()) continue;
        const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        bool known = false;
        for (const auto& s : controller->layers()[0].states) known = known || info.IsName(s.name);
        FUZZ_CHECK(known);
        FUZZ_CHECK(std::isfinite(info.normalizedTime) || info.length == 0.0f);
    }
    animator->SetRuntimeAnimatorController(nullptr);
    return 0;
}
