#pragma once
// The small types the bundle loader, its records and its requests pass between them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {
class Object;
}

class LoadedAB;

// The lifetime a caller asks for when it loads a bundle.
enum class LoadedABType : std::int32_t { NONE = 0, RESIDENT = 1, RELEASE_ROOT_ON_CHANGE_SCENE = 2, UNLOAD_BY_DEPENDENCES = 3 };

enum class AssetBundleReleaseMode : std::int32_t { IMMEDIATELY = 0, DELAY = 1 };

// Where a pooled battle template's objects are placed.
enum class PoolRootType : std::int32_t { ACTOR = 0, SKILL = 1, OTHER = 2 };

// A list of callables: adding appends, a call calls every entry in the order of adding (over a
// copy, so an entry may add more). An empty list counts as none.
template <class... A>
class CallBackList {
public:
    using Fn = std::function<void(A...)>;
    CallBackList() = default;
    // A single callable is a list of one.
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, A...> &&
                                               !std::is_same_v<std::decay_t<F>, CallBackList>>>
    CallBackList(F&& fn) {  // NOLINT
        Add(Fn(std::forward<F>(fn)));
    }
    CallBackList(std::nullptr_t) {}              // NOLINT

    void Add(Fn fn) {
        if (fn) fns_.push_back(std::move(fn));
    }
    void Add(const CallBackList& other) { fns_.insert(fns_.end(), other.fns_.begin(), other.fns_.end()); }
    explicit operator bool() const { return !fns_.empty(); }
    std::size_t size() const { return fns_.size(); }
    void operator()(A... args) const {
        const auto copy = fns_;
        for (const auto& fn : copy) fn(args...);
    }

private:
    std::vector<Fn> fns_;
};

using Asset = std::shared_ptr<engine::Object>;
// The asset a load asked for, or none.
using AssetLoadCallBack = CallBackList<Asset>;
// Everything a finished request produced, with the requesters to answer.
using AssetLoadCacheCallBack = std::function<void(const std::vector<Asset>& assets, const AssetLoadCallBack& callBack)>;
// A loaded and registered bundle; none when the bundle could not be read.
using AssetBundleLoadCallBack = CallBackList<std::shared_ptr<LoadedAB>>;
// Asks the loader to load a bundle for a referrer with a lifetime and to call back with it.
using DownloadCallBack = CallBackList<const std::string&, const std::string&, LoadedABType, const AssetBundleLoadCallBack&>;
