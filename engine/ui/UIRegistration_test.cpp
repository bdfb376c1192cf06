#include "engine/ui/UIRegistration.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/ObjectDocument.h"
#include "engine/ui/Image.h"
#include "engine/ui/testing/TestSupport.h"

namespace engine {
namespace {

// The image kind used to collide with the component entry's own "type" key: every image of a
// template logged an error, and a saved image lost its component name.
TEST(UIRegistrationTest, ImagesKeepTheirKindAndNameThroughDocuments) {
    RegisterUIComponents();
    LogCapture log;
    GameObject* go = ObjectDocument::Instantiate(std::string_view(
        R"({"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Image", "imageType": 3, "fillAmount": 0.5}]})"));
    ASSERT_NE(go, nullptr);
    Image* image = go->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->type(), Image::Type::Filled);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
    EXPECT_EQ(log.Count(LogType::Error), 0u);

    const nlohmann::json saved = ObjectDocument::Write(go);
    GameObject* copy = ObjectDocument::Instantiate(saved);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->GetComponent<Image>(), nullptr) << saved.dump();
    EXPECT_EQ(copy->GetComponent<Image>()->type(), Image::Type::Filled);
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}

TEST(UIRegistrationTest, AFieldCannotTakeADocumentKeyName) {
    struct Probe : Behaviour {
        int type = 0;
    };
    auto builder = ComponentRegistry::Register<Probe>("KeyNameProbe");
    EXPECT_THROW(builder.Field("type", &Probe::type), std::logic_error);
    EXPECT_THROW(builder.Field("id", &Probe::type), std::logic_error);
}

}  // namespace
}  // namespace engine
