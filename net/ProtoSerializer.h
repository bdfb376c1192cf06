#pragma once
// The body codec: Protocol Buffers through libprotobuf, plus the checks libprotobuf leaves out.
// Enumerations are closed but for the logout reason (net/README.md lists the rule per field), and
// a known field that arrives with an unsuitable wire type fails the body (libprotobuf keeps both
// as unknown fields and carries on). Unknown fields are kept and written back after the known
// ones. Text fields are `bytes` in the schema, so no text check refuses a body.
#include <google/protobuf/message.h>

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "net/PacketData.h"

class ProtoSerializer {
public:
    template <class T>
    static std::optional<WrenGame::Network::Bytes> Serialize(const T& message) {
        return SerializeMessage(message);
    }

    // The decoded body, or none after the log line "Protobuf deserialize error ...".
    template <class T>
    static std::unique_ptr<T> Deserialize(std::span<const std::uint8_t> bytes) {
        auto message = std::make_unique<T>();
        if (!DeserializeInto(*message, bytes)) return nullptr;
        return message;
    }

    static std::optional<WrenGame::Network::Bytes> SerializeMessage(const google::protobuf::Message& message);
    static bool DeserializeInto(google::protobuf::Message& message, std::span<const std::uint8_t> bytes);
    // Empty when every enumeration value is a member and no known field came in as unknown; else
    // the reason, naming the field.
    static std::string CheckDecoded(const google::protobuf::Message& message);
};
