// OrbitEngine.WebRequest with its DownloadHandler, and AssetBundle with its AssetBundleRequest.
// Results and upload handlers cross as numbers and are not bound; asynchronous sends and loads
// are pushed as AsyncOperation.

#include "engine/assets/AssetBundle.h"
#include "engine/assets/DataAsset.h"
#include "engine/web/DownloadHandler.h"
#include "engine/web/WebRequest.h"
#include "lua/engine/Wraps.h"

namespace lua::engine_wrap {

namespace {
using engine::AssetBundle;
using engine::AssetBundleRequest;
using engine::AsyncOperation;
using engine::DownloadHandler;
using engine::WebRequest;

// Post(url, {field = value, ...}) or Post(url, body [, contentType]).
int PostBody(lua_State* L) {
    int n = lua_gettop(L);
    if (n < 2 || n > 3) ThrowCountError(L);
    std::string url = Stack<std::string>::Read(L, 1);
    if (lua_istable(L, 2)) {
        if (n != 2) ThrowCountError(L);
        std::map<std::string, std::string> fields;
        lua_pushnil(L);
        while (lua_next(L, 2) != 0) {
            lua_pushvalue(L, -2);
            std::string key = Stack<std::string>::Read(L, lua_gettop(L));
            std::string value = Stack<std::string>::Read(L, lua_gettop(L) - 1);
            fields[key] = value;
            lua_pop(L, 2);
        }
        Stack<std::shared_ptr<WebRequest>>::Push(L, WebRequest::Post(std::move(url), fields));
        return 1;
    }
    std::string_view body = Stack<std::string_view>::Read(L, 2);
    std::string type = n == 3 ? Stack<std::string>::Read(L, 3) : std::string();
    Stack<std::shared_ptr<WebRequest>>::Push(L, WebRequest::Post(std::move(url), body, std::move(type)));
    return 1;
}
int Post(lua_State* L) { return Protected(L, PostBody); }
[[maybe_unused]] const bool kPostDescribed = FileDescription(&Post, Calling::Static, [] {
    return "(string, {[string] = string}) -> OrbitEngine.WebRequest\n" +
           WithOptional("string, string", {"string"}, "OrbitEngine.WebRequest");
});
}  // namespace

void RegisterWebRequest(LuaState& s) {
    using W = WebRequest;
    BeginClass<W, RootObject>(s, "WebRequest");
    StaticFn<[](std::string url) { return W::Get(std::move(url)); }>(s, "Get");
    StaticFn<[](std::string url) { return W::Head(std::move(url)); }>(s, "Head");
    s.RegFunction("Post", &Post);
    StaticFn<[](std::string url, std::string_view body) { return W::Put(std::move(url), body); }>(s, "Put");
    StaticFn<[](std::string_view text) { return W::EscapeURL(text); }>(s, "EscapeURL");
    StaticFn<[](std::string_view text) { return W::UnEscapeURL(text); }>(s, "UnEscapeURL");
    s.RegFunction("SendWebRequest",
                  Method<[](W& w) -> std::shared_ptr<AsyncOperation> { return w.SendWebRequest(); }>::Call);
    s.RegFunction("SetRequestHeader",
                  Method<[](W& w, std::string_view k, std::string_view v) { w.SetRequestHeader(k, v); }>::Call);
    s.RegFunction("GetResponseHeader", Method<[](W& w, std::string_view k) { return w.GetResponseHeader(k); }>::Call);
    Fn<&W::Abort>(s, "Abort");
    Fn<&W::Dispose>(s, "Dispose");
    s.RegFunction("New", Constructors<Static<[](std::string url) { return W::Create(std::move(url)); }>,
                                      Static<[](std::string url, std::string method) {
                                          return W::Create(std::move(url), std::move(method));
                                      }>>::Call);
    Var<&W::url, [](W& w, std::string u) { w.SetUrl(std::move(u)); }>(s, "url");
    Var<&W::method, [](W& w, std::string m) { w.SetMethod(std::move(m)); }>(s, "method");
    Var<&W::timeout, &W::SetTimeout>(s, "timeout");
    Var<&W::redirectLimit, &W::SetRedirectLimit>(s, "redirectLimit");
    Var<&W::downloadHandler>(s, "downloadHandler");
    Var<&W::isDone>(s, "isDone");
    Var<[](W& w) { return static_cast<int>(w.result()); }>(s, "result");
    Var<&W::isNetworkError>(s, "isNetworkError");
    Var<&W::isHttpError>(s, "isHttpError");
    Var<&W::error>(s, "error");
    Var<&W::responseCode>(s, "responseCode");
    Var<&W::downloadProgress>(s, "downloadProgress");
    Var<&W::uploadProgress>(s, "uploadProgress");
    s.EndClass();
}

void RegisterDownloadHandler(LuaState& s) {
    BeginClass<DownloadHandler, RootObject>(s, "DownloadHandler");
    Var<&DownloadHandler::isDone>(s, "isDone");
    Var<&DownloadHandler::text>(s, "text");
    // The body as a Lua string: bytes are kept as they are.
    Var<[](DownloadHandler& d) {
        const auto& bytes = d.data();
        return std::string(bytes.begin(), bytes.end());
    }>(s, "data");
    Var<&DownloadHandler::error>(s, "error");
    s.EndClass();
}

void RegisterAssetBundle(LuaState& s) {
    using B = AssetBundle;
    BeginClass<B, engine::Object>(s, "AssetBundle");
    StaticFn<[](std::string path) { return B::LoadFromFile(path); }>(s, "LoadFromFile");
    StaticFn<[](std::string_view bytes) {
        return B::LoadFromMemory(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }>(s, "LoadFromMemory");
    StaticFn<&B::UnloadAllAssetBundles>(s, "UnloadAllAssetBundles");
    s.RegFunction("Contains", Method<[](B& b, std::string_view n) { return b.Contains(n); }>::Call);
    Fn<&B::GetAllAssetNames>(s, "GetAllAssetNames");
    Fn<&B::GetAllScenePaths>(s, "GetAllScenePaths");
    s.RegFunction("LoadAsset", Method<[](B& b, std::string_view n) { return b.LoadAsset(n); }>::Call);
    s.RegFunction("LoadAllAssets", Method<[](B& b) { return b.LoadAllAssets(); }>::Call);
    s.RegFunction("LoadAssetAsync", Method<[](B& b, std::string_view n) { return b.LoadAssetAsync(n); }>::Call);
    Fn<&B::Unload>(s, "Unload");
    Var<&B::isStreamedSceneAssetBundle>(s, "isStreamedSceneAssetBundle");
    s.EndClass();
}

void RegisterAssetBundleRequest(LuaState& s) {
    using R = AssetBundleRequest;
    BeginClass<R, AsyncOperation>(s, "AssetBundleRequest");
    Var<&R::asset>(s, "asset");
    Var<&R::allAssets>(s, "allAssets");
    s.EndClass();
}

// The base of the system's data assets (ClientConfig): an engine object with no members of its own.
void RegisterDataAsset(LuaState& s) {
    BeginClass<engine::DataAsset, engine::Object>(s, "DataAsset");
    s.EndClass();
}

}  // namespace lua::engine_wrap
