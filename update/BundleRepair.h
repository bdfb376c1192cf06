#pragma once
// The repair of damaged installed files, one object of the update module (made anew with it):
// what the bundle loader and the manifest reads found damaged, what is being fetched again, and
// what the bundle start-up's next round must fetch. A cached copy goes with its verification
// record; a package copy is read no more in this start and the served one is fetched into the
// cache, whose verified copy is read before the package's from then on. The manifest goes the
// same way as a bundle.
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"

class BundleRepair {
public:
    // Where the damaged copy lies.
    enum class Copy { Shipped, Cached };

    // The bundle loader's report (ResourceHooks::bundleDamaged): true when the file is fetched
    // again in this start, and the loads waiting for it hear the answer through
    // AssetBundleModule::BundleRepaired. While the bundle start-up runs, its next round fetches
    // it; after it, the repair fetches it at once. Damaged again once fetched again (the server's
    // list vouches for a broken file), it names the file in the retry box, whose OK starts the
    // update check again, and the loads waiting for it fail.
    bool Take(const std::string& name);
    // Drops a damaged file, read from where the read lists say: a cached copy and its
    // verification record are removed, a package copy leaves the package's read list. False for a
    // name that cannot be dropped (one that would leave the cache).
    bool Drop(const std::string& name);
    bool Drop(const std::string& name, Copy copy);
    // A package file found damaged in this start: the difference fetches the served one (and the
    // manifest's fetch keeps it in the cache).
    bool ShippedDamaged(const std::string& name) const { return damagedShipped_.count(name) != 0; }
    const std::set<std::string>& DamagedShipped() const { return damagedShipped_; }
    // The files dropped since the last call: the start-up's next round fetches them.
    std::vector<std::string> TakeDropped() { return std::exchange(dropped_, {}); }
    // A cached copy whose verification record stands for it (length and MD5): what a repair of
    // the package's damaged copy left, read instead of it.
    bool CachedCopyVerified(const std::string& name) const;

    // The start-up fetched them again (or could not): the loads waiting for them go on or fail.
    static void Answer(const std::vector<std::string>& names, bool repaired);
    // The retry box (launcher text 105 naming the files); its OK runs `retry`.
    static void ShowBox(const std::vector<std::string>& names, std::function<void()> retry);
    // A finding of damage: a warning when this start repairs it, else an error.
    static void Log(bool repaired, const std::string& line);

private:
    // After the start-up: fetched, recorded and read from the cache, then the waiting loads go on.
    engine::Routine FetchAgain(std::string name);
    void Note(const std::string& name);

    std::set<std::string> damagedShipped_;
    std::vector<std::string> dropped_;
    // Fetched again after the start-up: on their way, and every one fetched so in this start.
    std::set<std::string> fetching_;
    std::set<std::string> fetched_;
};
