/*
 * Converts containers to and from JSON objects with fixed member names: "list", "keys" with
 * "values", or "flags". nlohmann finds the friend to_json and from_json functions by argument
 * type, so a wrapper can be a field of a larger serialized type. The dictionary and bit forms hold
 * both the container and its stored form, and the two step methods copy one into the other; the
 * stored form is stale until its step runs.
 */
#pragma once
// Wrappers that let a field serializer carry a list, a dictionary (as two parallel lists) or a bit
// array (as a text of '0'/'1', highest bit first). to_json runs the before-serialise step and
// from_json the after-deserialise step.
#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/JsonValue.h"

// Left undefined on purpose of the language rule: one type argument selects the list form, two the
// dictionary form, and other counts do not compile.
template <class... Ts>
class JsonSerialization;

template <class T>
class JsonSerialization<T> {
public:
    JsonSerialization() = default;
    explicit JsonSerialization(std::vector<T> l) : list(std::move(l)) {}
    const std::vector<T>& ToList() const { return list; }

    std::vector<T> list;

    friend void to_json(JsonValue& j, const JsonSerialization& w) { j = JsonValue{{"list", w.list}}; }
    // at() throws when the member is missing, so an absent list is an error rather than an empty
    // one.
    friend void from_json(const JsonValue& j, JsonSerialization& w) { j.at("list").get_to(w.list); }
};

template <class K, class V>
class JsonSerialization<K, V> {
public:
    JsonSerialization() = default;
    explicit JsonSerialization(std::map<K, V> d) : list(std::move(d)) {}
    const std::map<K, V>& ToDictionary() const { return list; }

    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        // keys[i] and values[i] belong together, in the map's key order.
        for (const auto& [k, v] : list) {
            keys.push_back(k);
            values.push_back(v);
        }
    }
    // Lists of different lengths are cut to the shorter; a repeated key is an error.
    void OnAfterDeserialize() {
        const size_t n = std::min(keys.size(), values.size());
        // Filled apart from list, so a repeated key throws with the old list intact. Three keys
        // with two values give two entries.
        std::map<K, V> d;
        for (size_t i = 0; i < n; ++i)
            if (!d.emplace(keys[i], values[i]).second)
                throw std::invalid_argument("An item with the same key has already been added.");
        list = std::move(d);
    }

    std::vector<K> keys;
    std::vector<V> values;
    std::map<K, V> list;

    friend void to_json(JsonValue& j, const JsonSerialization& w) {
        // The step writes keys and values, but w is const, so it runs on a copy.
        JsonSerialization copy = w;
        copy.OnBeforeSerialize();
        j = JsonValue{{"keys", copy.keys}, {"values", copy.values}};
    }
    friend void from_json(const JsonValue& j, JsonSerialization& w) {
        j.at("keys").get_to(w.keys);
        j.at("values").get_to(w.values);
        w.OnAfterDeserialize();
    }
};

class JsonSerializationBitArray {
public:
    JsonSerializationBitArray() = default;
    explicit JsonSerializationBitArray(std::vector<bool> bits) : target(std::move(bits)) {}
    const std::vector<bool>& ToBitArray() const { return target; }

    void OnBeforeSerialize() {
        flags.assign(target.size(), '0');
        // Bit i lands at position size - 1 - i: three bits with only bit 0 set give "001".
        for (size_t i = 0; i < target.size(); ++i)
            if (target[i]) flags[target.size() - 1 - i] = '1';
    }
    void OnAfterDeserialize() {
        const size_t n = flags.size();
        target.assign(n, false);
        // The same mirroring in reverse; a character other than '1' reads as false.
        for (size_t i = 0; i < n; ++i) target[n - 1 - i] = flags[i] == '1';
    }

    std::string flags;
    std::vector<bool> target;

    friend void to_json(JsonValue& j, const JsonSerializationBitArray& w) {
        JsonSerializationBitArray copy = w;
        copy.OnBeforeSerialize();
        j = JsonValue{{"flags", copy.flags}};
    }
    friend void from_json(const JsonValue& j, JsonSerializationBitArray& w) {
        j.at("flags").get_to(w.flags);
        w.OnAfterDeserialize();
    }
};
