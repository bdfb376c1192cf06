/*
 * OnEnable subscribes endEditHandler to the field that Reset found or SetInput gave, so the field
 * has to be there before the component is enabled.
 */
#pragma once
// Cuts an input field's text to CharLimit UTF-16 units when editing ends.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UIEvent.h"

class UICharLimit : public engine::Behaviour {
public:
    UICharLimit();

    // Values below 1 switch the trimming off.
    int CharLimit = 0;
    engine::InputField* input() const { return _input.get(); }
    void SetInput(engine::InputField* f) { _input = f; }

    static void Register();
    void SetCharLimit(int limit);
    void OnEnable() override;
    void Reset();

private:
    void TrimToLimit(const std::string& submitted);

    engine::Ref<engine::InputField> _input;
    bool listenerAdded = false;
    engine::Action<std::string> endEditHandler;
};
