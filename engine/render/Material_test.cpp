/*
 * Checks how materials store and read properties, how shaders are registered and found by name,
 * how materials are copied, and when a renderer swaps a shared material for one of its own. Each
 * test gets its materials from Material::Create with a shader found by name, then compares what is
 * read back after writes, copies or reassignment. Statements within a test build on each other, so
 * moving one can change what later expectations see. Locals holding the created materials and
 * textures keep them alive while a test passes raw pointers around.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include "engine/core/testing/TestSupport.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace engine {
namespace {

using MaterialTest = EngineTest;

// Values are written through one form of the key and read through the other where possible: _Count
// goes in by id and comes out by name, _Glow the reverse. This works because the name overloads
// turn the name into its id and call the id overloads.
TEST_F(MaterialTest, PropertiesRoundTripByNameAndId) {
    auto mat = Material::Create(Shader::Find("Unlit/Color"));
    auto tex = Texture2D::Create(2, 2);
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 1});

    mat->SetFloat("_Glow", 0.25f);
    mat->SetInt(Shader::PropertyToID("_Count"), 7);
    mat->SetColor("_Tint", Color(0.1f, 0.2f, 0.3f, 0.4f));
    mat->SetVector("_Wind", Vector4(1, 2, 3, 4));
    mat->SetMatrix("_Proj", m);
    mat->SetTexture("_Mask", tex.get());
    mat->SetFloatArray("_Light", {0.5f, -1.0f});

    EXPECT_FLOAT_EQ(mat->GetFloat(Shader::PropertyToID("_Glow")), 0.25f);
    EXPECT_EQ(mat->GetInt("_Count"), 7);
    EXPECT_EQ(mat->GetColor("_Tint"), Color(0.1f, 0.2f, 0.3f, 0.4f));
    // Colours and vectors share their slot, ints and floats theirs.
    EXPECT_EQ(mat->GetVector("_Tint"), Vector4(0.1f, 0.2f, 0.3f, 0.4f));
    // Components above 1 come back as they were, so going from vector to colour does not clamp.
    EXPECT_EQ(mat->GetColor("_Wind"), Color(1, 2, 3, 4));
    EXPECT_FLOAT_EQ(mat->GetFloat("_Count"), 7.0f);
    // GetInt reads the stored float and casts it, which drops the fraction: 2.7 gives 2, not 3.
    mat->SetFloat("_Count", 2.7f);
    EXPECT_EQ(mat->GetInt("_Count"), 2);
    EXPECT_EQ(mat->GetMatrix("_Proj"), m);
    EXPECT_EQ(mat->GetTexture("_Mask"), tex.get());
    EXPECT_EQ(mat->GetFloatArray("_Light"), (std::vector<float>{0.5f, -1.0f}));

    // Unset properties read the shader's default, else zero; a destroyed texture reads as none.
    EXPECT_EQ(mat->color(), Color::white());
    // The getter looks in the material's own values, then in the shader's defaults, and returns
    // its built-in fallback, 0 for a float, when neither holds the id.
    EXPECT_FLOAT_EQ(mat->GetFloat("_Never"), 0.0f);
    // Both the local pointer and the material still hold the texture here, so the null comes from
    // the handle's check for a destroyed object, not from freed memory.
    Object::DestroyImmediate(tex.get());
    EXPECT_EQ(mat->GetTexture("_Mask"), nullptr);
}

// Covers lookup, property ids, redefinition and shader globals in one sequence; the later queue
// checks need the material made from the first registration.
TEST_F(MaterialTest, ShaderRegistryIdsAndHasProperty) {
    LogCapture log;
    EXPECT_EQ(Shader::Find("No/Such"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Warning, "No/Such"));
    Shader* standard = Shader::Find("Standard");
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(Shader::Find("Standard"), standard);

    // An id belongs to the name for good: asking again gives the same number, another name gives
    // another number, and the id leads back to the name.
    const int a = Shader::PropertyToID("_EnableMask");
    EXPECT_EQ(Shader::PropertyToID("_EnableMask"), a);
    EXPECT_NE(Shader::PropertyToID("_Progress"), a);
    EXPECT_EQ(Shader::IDToPropertyName(a), "_EnableMask");

    // Bundled shaders register their declared properties; HasProperty sees declared and set ones.
    Shader* noAlpha = Shader::Register("UI/NoAlpha", {{"_EnableMask", ShaderPropertyType::Float, 0.0f}});
    auto mat = Material::Create(Shader::Find("UI/NoAlpha"));
    EXPECT_EQ(mat->shader(), noAlpha);
    EXPECT_TRUE(mat->HasProperty("_EnableMask"));
    // _Progress is not among the declared properties, so it counts as present only after the
    // material sets it.
    EXPECT_FALSE(mat->HasProperty("_Progress"));
    mat->SetFloat("_Progress", 1.0f);
    EXPECT_TRUE(mat->HasProperty(Shader::PropertyToID("_Progress")));
    // Redefining keeps the same shader object, so materials stay attached.
    EXPECT_EQ(Shader::Register("UI/NoAlpha", {}, RenderQueue::Overlay), noAlpha);
    // The material has set no queue of its own, so it follows the shader, even when the shader
    // changes after the material was made. Once 3100 is set, that value wins.
    EXPECT_EQ(mat->renderQueue(), RenderQueue::Overlay);
    mat->SetRenderQueue(3100);
    EXPECT_EQ(mat->renderQueue(), 3100);

    // Globals live in the shader class and not in a material, so they are written and read without
    // one.
    Shader::SetGlobalMatrix("_PerspCamProj", Matrix4x4::Scale({2, 2, 2}));
    Shader::SetGlobalFloatArray("_GlobalCharLight", {-0.1987f, 0.5443f, -0.8150f});
    EXPECT_EQ(Shader::GetGlobalMatrix("_PerspCamProj"), Matrix4x4::Scale({2, 2, 2}));
    EXPECT_EQ(Shader::GetGlobalFloatArray("_GlobalCharLight").size(), 3u);
    Shader::SetGlobalMaximumLOD(200);
    EXPECT_EQ(Shader::globalMaximumLOD(), 200);
}

// Separates the two ways of copying: creating from a material takes its shader and name too, while
// CopyPropertiesFromMaterial leaves the target's shader alone.
TEST_F(MaterialTest, CopiesAndKeywordsAreIndependent) {
    auto original = Material::Create(Shader::Find("Standard"));
    original->SetName("Body");
    original->SetFloat("_Glossiness", 0.9f);
    original->EnableKeyword("_EMISSION");
    // Enabled twice on purpose: the copy's list must hold the keyword once.
    original->EnableKeyword("_EMISSION");
    original->SetMainTextureOffset({0.5f, 0.25f});

    auto copy = Material::Create(*original);
    EXPECT_EQ(copy->name(), "Body");
    EXPECT_EQ(copy->shader(), original->shader());
    EXPECT_FLOAT_EQ(copy->GetFloat("_Glossiness"), 0.9f);
    EXPECT_EQ(copy->shaderKeywords(), (std::vector<std::string>{"_EMISSION"}));
    EXPECT_EQ(copy->mainTextureOffset(), Vector2(0.5f, 0.25f));
    EXPECT_EQ(copy->mainTextureScale(), Vector2(1, 1));
    // Changes to the copy must not reach the original, so both its value and its keyword are
    // checked afterwards.
    copy->SetFloat("_Glossiness", 0.1f);
    copy->DisableKeyword("_EMISSION");
    EXPECT_FLOAT_EQ(original->GetFloat("_Glossiness"), 0.9f);
    EXPECT_TRUE(original->IsKeywordEnabled("_EMISSION"));

    auto other = Material::Create(Shader::Find("Unlit/Color"));
    other->CopyPropertiesFromMaterial(*original);
    EXPECT_EQ(other->shader(), Shader::Find("Unlit/Color"));
    EXPECT_FLOAT_EQ(other->GetFloat("_Glossiness"), 0.9f);
    EXPECT_TRUE(other->IsKeywordEnabled("_EMISSION"));
}

// Follows one renderer with two material slots from shared materials to its own instances and
// back.
TEST_F(MaterialTest, RendererInstancesItsMaterialsOnFirstAccess) {
    auto shared = Material::Create(Shader::Find("Standard"));
    shared->SetName("S_GT_Town_01");
    auto second = Material::Create(Shader::Find("Standard"));
    auto* r = GameObject::Create("Body")->AddComponent<MeshRenderer>();
    r->SetSharedMaterials({shared.get(), second.get()});
    EXPECT_EQ(r->sharedMaterial(), shared.get());

    Material* own = r->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(own->name(), "S_GT_Town_01 (Instance)");
    EXPECT_EQ(r->material(), own);  // made once
    // The instance takes the slot itself, so the shared getter now returns it as well.
    EXPECT_EQ(r->sharedMaterial(), own);
    own->SetColor(Color::red());
    EXPECT_EQ(shared->color(), Color::white());

    // Asking for the whole list instances the slots that are still shared: slot 0 keeps the
    // instance made above, slot 1 gets a new one.
    const auto all = r->materials();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], own);
    EXPECT_NE(all[1], second.get());

    // A material given as the renderer's own is used as it is; shared assignment starts over.
    r->SetMaterial(second.get());
    EXPECT_EQ(r->material(), second.get());
    r->SetSharedMaterial(shared.get());
    EXPECT_NE(r->material(), shared.get());

    // The property block overrides without instancing.
    MaterialPropertyBlock block;
    block.SetFloat("_EnableMask", 1.0f);
    r->SetPropertyBlock(block);
    MaterialPropertyBlock read;
    r->GetPropertyBlock(read);
    EXPECT_FLOAT_EQ(read.GetFloat("_EnableMask"), 1.0f);
}

}  // namespace
}  // namespace engine
