/*
 * Collects form fields and encodes them as the body of a POST. Fields stay in the order they were
 * added, and the encoding is chosen when data() or contentType() is called, by whether a binary
 * field is present. In the multipart case both calls go through Boundary(), which keeps one
 * separator for the life of the form.
 */
#include "engine/web/WWWForm.h"

#include "base/Random.h"

namespace engine {

namespace {

void Append(std::vector<std::uint8_t>& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

// Quotes and line breaks would end the header value early.
std::string HeaderSafe(std::string_view text) {
    // Each such character becomes one underscore, so the length stays the same.
    std::string out;
    for (char c : text) out += (c == '"' || c == '\r' || c == '\n') ? '_' : c;
    return out;
}

}  // namespace

std::string WWWForm::Escape(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned, so that bytes from 128 up give an index of 0 to 15 in the hex table.
    for (unsigned char c : text) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '*';
        if (keep) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            // High four bits first: '/' is 0x2F and becomes "%2F". Text in UTF-8 is escaped byte
            // by byte.
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

void WWWForm::AddField(std::string_view fieldName, std::string_view value) {
    // The false marks a text field; its file name and type stay empty and are not written out.
    fields_.push_back({std::string(fieldName), std::vector<std::uint8_t>(value.begin(), value.end()), {}, {}, false});
}

void WWWForm::AddField(std::string_view fieldName, int value) { AddField(fieldName, std::to_string(value)); }

void WWWForm::AddBinaryData(std::string_view fieldName, std::vector<std::uint8_t> contents, std::string_view fileName,
                            std::string_view mimeType) {
    fields_.push_back({std::string(fieldName), std::move(contents), fileName.empty() ? "file.dat" : std::string(fileName),
                       mimeType.empty() ? "application/octet-stream" : std::string(mimeType), true});
}

bool WWWForm::multipart() const {
    // One binary field is enough to switch the whole form, text fields included.
    for (const auto& f : fields_) {
        if (f.binary) return true;
    }
    return false;
}

const std::string& WWWForm::Boundary() const {
    if (boundary_.empty()) {
        // Random so that no field value contains it by accident.
        boundary_ = "----orbitform";
        for (int i = 0; i < 24; ++i) boundary_ += "0123456789abcdefghijklmnopqrstuvwxyz"[base::Random::Default().Range(0, 36)];
    }
    return boundary_;
}

std::string WWWForm::contentType() const {
    if (!multipart()) return "application/x-www-form-urlencoded";
    return "multipart/form-data; boundary=" + Boundary();
}

std::vector<std::uint8_t> WWWForm::data() const {
    std::vector<std::uint8_t> out;
    if (!multipart()) {
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            if (i > 0) out.push_back('&');
            Append(out, Escape(fields_[i].name));
            out.push_back('=');
            const auto& v = fields_[i].value;
            // The view carries the length, so zero bytes inside a value are kept and escaped.
            Append(out, Escape(std::string_view(reinterpret_cast<const char*>(v.data()), v.size())));
        }
        return out;
    }
    const std::string& boundary = Boundary();
    for (const auto& f : fields_) {
        Append(out, "--" + boundary + "\r\n");
        Append(out, "Content-Disposition: form-data; name=\"" + HeaderSafe(f.name) + "\"");
        if (f.binary) {
            Append(out, "; filename=\"" + HeaderSafe(f.fileName) + "\"\r\nContent-Type: " + HeaderSafe(f.mimeType));
        } else {
            Append(out, "\r\nContent-Type: text/plain; charset=utf-8");
        }
        Append(out, "\r\n\r\n");
        // Values go in unescaped here, because the boundary line marks where each one ends.
        out.insert(out.end(), f.value.begin(), f.value.end());
        Append(out, "\r\n");
    }
    // The two dashes after the boundary mark the end of the last part. A receiver would otherwise
    // wait for another one.
    Append(out, "--" + boundary + "--\r\n");
    return out;
}

}  // namespace engine
