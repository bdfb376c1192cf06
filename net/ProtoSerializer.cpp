/*
 * Turns protobuf messages into body bytes and back, and refuses bodies that libprotobuf would
 * accept but the game's rules do not. Decoding has two stages: libprotobuf parses the bytes, then
 * CheckDecoded walks the result by reflection, going down into nested messages. An error travels
 * up as text, with the empty string meaning success, and DeserializeInto turns it into one log
 * line and a false result.
 */
#include "net/ProtoSerializer.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/unknown_field_set.h>

#include "base/Format.h"
#include "engine/core/Debug.h"

namespace pb = google::protobuf;

namespace {

// The enumeration fields whose handler takes a value outside the list: the logout reason, which
// the login manager treats like LOGOUT_ACTIVE. Every other enumeration field is closed.
bool IsOpenEnumField(const pb::FieldDescriptor* field) { return field->full_name() == "Packet.LogoutNtf.reason"; }

// Returns an empty string if the value is accepted, so callers can pass the result straight on as
// their own error.
std::string CheckEnum(const pb::FieldDescriptor* field, int value) {
    if (IsOpenEnumField(field) || field->enum_type()->FindValueByNumber(value) != nullptr) return {};
    return base::Format("{0}: {1} is not a member of {2}", field->full_name(), value, field->enum_type()->full_name());
}

}  // namespace

// Depth first, stopping at the first error. The unknown fields come before the declared ones,
// since a known number among them means the parser could not store that value in its field.
std::string ProtoSerializer::CheckDecoded(const pb::Message& message) {
    const pb::Descriptor* type = message.GetDescriptor();
    const pb::Reflection* reflection = message.GetReflection();
    const pb::UnknownFieldSet& unknown = reflection->GetUnknownFields(message);
    for (int i = 0; i < unknown.field_count(); ++i) {
        const int number = unknown.field(i).number();
        // A number the type does not declare gives null here and is passed over, which lets a body
        // carry extra fields.
        if (const pb::FieldDescriptor* known = type->FindFieldByNumber(number)) {
            // libprotobuf files a closed enumeration's stranger here too.
            if (known->type() == pb::FieldDescriptor::TYPE_ENUM && unknown.field(i).type() == pb::UnknownField::TYPE_VARINT)
                return CheckEnum(known, static_cast<int>(unknown.field(i).varint()));
            // For example, 0A 00 for an integer field 1: the tag says length-delimited, so the
            // parser leaves the field unset and keeps the bytes as unknown.
            return base::Format("{0}: wire type does not suit the field", known->full_name());
        }
    }
    for (int i = 0; i < type->field_count(); ++i) {
        const pb::FieldDescriptor* field = type->field(i);
        if (field->is_repeated()) {
            const int n = reflection->FieldSize(message, field);
            for (int k = 0; k < n; ++k) {
                std::string error;
                if (field->type() == pb::FieldDescriptor::TYPE_MESSAGE) error = CheckDecoded(reflection->GetRepeatedMessage(message, field, k));
                else if (field->type() == pb::FieldDescriptor::TYPE_ENUM) error = CheckEnum(field, reflection->GetRepeatedEnumValue(message, field, k));
                if (!error.empty()) return error;
            }
        } else if (field->type() == pb::FieldDescriptor::TYPE_MESSAGE) {
            // Reading an absent message through reflection yields its default instance. Skipping
            // it avoids checking data that never arrived, and a type that contains itself would
            // otherwise recurse without end.
            if (!reflection->HasField(message, field)) continue;
            if (std::string error = CheckDecoded(reflection->GetMessage(message, field)); !error.empty()) return error;
        } else if (field->type() == pb::FieldDescriptor::TYPE_ENUM) {
            // An absent enumeration field reads as its default, which is a member, so it passes.
            if (std::string error = CheckEnum(field, reflection->GetEnumValue(message, field)); !error.empty()) return error;
        }
    }
    return {};
}

std::optional<WrenGame::Network::Bytes> ProtoSerializer::SerializeMessage(const pb::Message& message) {
    const std::size_t size = message.ByteSizeLong();
    WrenGame::Network::Bytes out(size);
    // The size test stands first because the library takes the length as an int; past INT32_MAX
    // the cast would not hold the value, and the short circuit keeps it from being used.
    if (size > static_cast<std::size_t>(INT32_MAX) || !message.SerializeToArray(out.data(), static_cast<int>(size))) {
        engine::Debug::Log("Protobuf serialize error " + message.GetTypeName() + " cannot be encoded");
        return std::nullopt;
    }
    return out;
}

bool ProtoSerializer::DeserializeInto(pb::Message& message, std::span<const std::uint8_t> bytes) {
    std::string error;
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX) ||
        !message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
        error = "Failed to parse " + message.GetTypeName() + ": truncated or malformed bytes";
    } else {
        // Runs only after a successful parse, so the walk sees a completely read message.
        error = CheckDecoded(message);
    }
    if (error.empty()) return true;
    engine::Debug::Log("Protobuf deserialize error " + error);
    // Leaves no half-read fields behind: after a false result the message is empty, whatever it
    // held before the call.
    message.Clear();
    return false;
}
