#pragma once
// A data asset: a record of authored field values shipped with the package, loaded like any other
// asset (kind "data", files "*.asset.json"). The file names its class and holds its fields:
//     {"class": "ClientConfig", "fields": {"Version": "1.2.3.4", ...}}
// A class registers a maker under its name; the loader makes a fresh record (its defaults) and
// hands it the fields, so a field the file leaves out keeps its default.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"

namespace engine {

class DataAsset : public Object {
public:
    using Object::Object;

    // Takes the authored fields; a value of the wrong kind throws (the load then fails).
    virtual void ReadFields(const nlohmann::json& fields) { (void)fields; }

    using Maker = std::function<std::shared_ptr<DataAsset>(std::string name)>;
    static void RegisterClass(std::string className, Maker maker);
    // A fresh record of the class with its defaults; null for an unknown class.
    static std::shared_ptr<DataAsset> Make(std::string_view className, std::string name);
};

}  // namespace engine
