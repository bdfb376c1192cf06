#pragma once
// A sample of the fixed-cell list in use: before its first frame it gives the list below it 50
// entries with handlers that do nothing.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "ui/lists/UIWarpContent.h"

class UILevelScrollView : public engine::Behaviour {
public:
    class Item {
    public:
        explicit Item(std::string name) : name_(std::move(name)) {}
        const std::string& Name() const { return name_; }
        void destroy() { name_.clear(); }

    private:
        std::string name_;
    };

    engine::Ref<UIWarpContent> warpContent;
    std::vector<Item> levelItems;  // never filled

    void Start() override;
};
