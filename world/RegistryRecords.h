#pragma once

// Registry fields of the records that world components hold (a camera configuration, a list of
// area effects, the expressions of a face): a record's values are one JSON object under the
// record's field name, and each reference it holds is a field of its own, "<record>.<member>", so
// that documents and copies translate it as they do any other reference.
#include <cstddef>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"

namespace world::records {

template <class R, class M>
struct Member {
    const char* name;
    M R::*ptr;
};

// The value members of a record R, written as one object; reading sets only the members present.
template <class R, class... M>
class Values {
public:
    explicit Values(Member<R, M>... members) : members_(members...) {}

    nlohmann::json Write(const R& r) const {
        nlohmann::json j = nlohmann::json::object();
        std::apply([&](const auto&... m) { ((j[m.name] = r.*m.ptr), ...); }, members_);
        return j;
    }
    void Read(const nlohmann::json& j, R& r) const {
        if (!j.is_object()) throw nlohmann::json::type_error::create(302, "a record must be an object", &j);
        auto one = [&](const auto& m) {
            if (auto it = j.find(m.name); it != j.end()) it->get_to(r.*m.ptr);
        };
        std::apply([&](const auto&... m) { (one(m), ...); }, members_);
    }

private:
    std::tuple<Member<R, M>...> members_;
};

template <class R, class... M>
Values<R, M...> Of(Member<R, M>... members) {
    return Values<R, M...>(members...);
}

// A reference a record member holds: an object reference as it is, a shared asset as a reference
// to it (a copy shares the asset).
template <class U>
engine::Ref<U> AsRef(const engine::Ref<U>& r) {
    return r;
}
template <class U>
engine::Ref<U> AsRef(const std::shared_ptr<U>& p) {
    return engine::Ref<U>(p);
}
template <class U>
void SetRef(engine::Ref<U>& slot, const engine::Ref<U>& r) {
    slot = r;
}
template <class U>
void SetRef(std::shared_ptr<U>& slot, const engine::Ref<U>& r) {
    slot = r.lock();
}

// A list of shared assets as references, and back.
template <class U>
std::vector<engine::Ref<U>> AsRefs(const std::vector<std::shared_ptr<U>>& list) {
    return std::vector<engine::Ref<U>>(list.begin(), list.end());
}
template <class U>
void SetRefs(std::vector<std::shared_ptr<U>>& list, const std::vector<engine::Ref<U>>& refs) {
    list.clear();
    for (const auto& r : refs) list.push_back(r.lock());
}

template <class P>
struct Pointee;
template <class U>
struct Pointee<engine::Ref<U>> {
    using type = U;
};
template <class U>
struct Pointee<std::shared_ptr<U>> {
    using type = U;
};

// A list of records held by value (std::vector<R>) or by pointer (std::vector<std::shared_ptr<R>>).
template <class E>
struct ListEntry {
    using Record = E;
    static Record& Get(E& e) { return e; }
    static const Record& Get(const E& e) { return e; }
    static E Make() { return E{}; }
};
template <class R>
struct ListEntry<std::shared_ptr<R>> {
    using Record = R;
    static R& Get(std::shared_ptr<R>& e) { return *e; }
    static const R& Get(const std::shared_ptr<R>& e) { return *e; }
    static std::shared_ptr<R> Make() { return std::make_shared<R>(); }
};

// Registers `list` of T as the field `name` (an array of the entries' values; loading it gives the
// list that many entries) and each reference member of its entries as "<name>.<member>".
template <class T, class E, class V, class... Refs>
void List(engine::ComponentRegistry::Builder<T>& b, const std::string& name, std::vector<E> T::*list, V values,
          Refs... refs) {
    using Entry = ListEntry<E>;
    b.Property(
        name,
        [list, values](const T& c) {
            nlohmann::json arr = nlohmann::json::array();
            for (const auto& e : c.*list) arr.push_back(values.Write(Entry::Get(e)));
            return arr;
        },
        [list, values](T& c, const nlohmann::json& arr) {
            if (!arr.is_array()) throw nlohmann::json::type_error::create(302, "expected an array", &arr);
            std::vector<E> entries;
            entries.reserve(arr.size());
            for (const auto& j : arr) {
                entries.push_back(Entry::Make());
                values.Read(j, Entry::Get(entries.back()));
            }
            c.*list = std::move(entries);
        });
    (
        [&](auto ref) {
            using Slot = std::remove_cvref_t<decltype(std::declval<typename Entry::Record&>().*ref.ptr)>;
            using U = typename Pointee<Slot>::type;
            b.Property(
                name + "." + ref.name,
                [list, ref](const T& c) {
                    std::vector<engine::Ref<U>> out;
                    for (const auto& e : c.*list) out.push_back(AsRef(Entry::Get(e).*ref.ptr));
                    return out;
                },
                // A reference list longer than the entries adds entries.
                [list, ref](T& c, const std::vector<engine::Ref<U>>& in) {
                    auto& entries = c.*list;
                    for (std::size_t i = 0; i < in.size(); ++i) {
                        if (i == entries.size()) entries.push_back(Entry::Make());
                        SetRef(Entry::Get(entries[i]).*ref.ptr, in[i]);
                    }
                });
        }(refs),
        ...);
}

// Registers the record that `access` gives (a generic accessor: T& -> R&, const T& -> const R&) as
// the field `name` (its values) and each of its reference members as "<name>.<member>".
template <class T, class Access, class V, class... Refs>
void One(engine::ComponentRegistry::Builder<T>& b, const std::string& name, Access access, V values, Refs... refs) {
    b.Property(
        name, [access, values](const T& c) { return values.Write(access(c)); },
        [access, values](T& c, const nlohmann::json& j) { values.Read(j, access(c)); });
    (
        [&](auto ref) {
            using Record = std::remove_cvref_t<decltype(access(std::declval<T&>()))>;
            using Slot = std::remove_cvref_t<decltype(std::declval<Record&>().*ref.ptr)>;
            using U = typename Pointee<Slot>::type;
            b.Property(
                name + "." + ref.name,
                [access, ref](const T& c) { return AsRef(access(c).*ref.ptr); },
                [access, ref](T& c, const engine::Ref<U>& r) { SetRef(access(c).*ref.ptr, r); });
        }(refs),
        ...);
}

}  // namespace world::records
