// Wrapper of AppFramework.DownloadManager: HttpDownload hands the script function the text and
// returns the callback id as an integer.
#include "bindings/api/ResourceWraps.h"
#include "bindings/api/WrapSupport.h"
#include "lua/engine/WrapKit.h"
#include "resources/DownloadManager.h"

namespace bindings::wrap {

namespace {
using D = AppFramework::DownloadManager;

int HttpDownload(D* self, const std::string& domain, const std::string& file, lua::LuaFunction fn, int hint) {
    D::TextCallBack callBack;
    if (fn) callBack = [fn](const std::string& text) { CallLogged(fn, {text}); };
    return self->HttpDownload(domain, file, std::move(callBack), hint);
}
}  // namespace

void AppFramework_DownloadManager(lua::LuaState& L) {
    lua::engine_wrap::BeginComponent<D, ::Manager>(L, "DownloadManager");
    L.RegFunction("CloseCallBack", lua::Method<&D::CloseCallBack>::Call, {"id"});
    L.RegFunction("HttpDownload", lua::Static<&HttpDownload>::Call, {"self", "domain", "file", "fn", "hint"});
    L.EndClass();
}

}  // namespace bindings::wrap
