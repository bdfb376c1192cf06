// The store edition's readers of the publisher's replies and addresses: the init reply
// (BASDK::ParseInitialize), the order reply (BASDK::ParseMSOrderXml, its purchase refused for
// want of the native store library), the goods catalogue (PayChannel::FromReply), the sign-up
// reply (Register::OnReply), and the store address with a command's texts
// (AbsoluteUri::Parse, BASDK::AppendCommand).
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include <fuzzer/FuzzedDataProvider.h>

#include "base/Xml.h"
#include "engine/app/Application.h"
#include "engine/app/EngineSetup.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "fuzz/FuzzSupport.h"
#include "sdk/store/BASDK.h"
#include "sdk/store/BASDKConector.h"
#include "sdk/store/PayChannel.h"
#include "sdk/store/PublisherPrefs.h"
#include "sdk/store/Register.h"
#include "sdk/store/StorePayments.h"
#include "sdk/store/StoreRecords.h"
#include "sdk/store/StoreUri.h"

namespace {

using namespace BrightArcade;

// An empty text counts as trimmed, and that test comes first because front() and back() need at
// least one character. Only the two ends are looked at, so "a b" passes while " a" and "a " fail.
bool Trimmed(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    return s.empty() || (!space(s.front()) && !space(s.back()));
}

bool SendableUri(const std::string& text) {
    // Reading each byte as unsigned puts 0x80 and above under the c >= 0x7f test. A percent sign
    // is allowed, so "a%20b" passes while "a b" fails; an empty text passes too.
    for (unsigned char c : text)
        if (c <= 0x20 || c >= 0x7f || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' || c == '`' || c == '{' || c == '|' || c == '}')
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Set up once per process, on the first input; later inputs share this engine and its folders,
    // so whatever a branch changes has to be put back before returning.
    static const bool ready = [] {
        engine::SetUpEngine();
        engine::Application::SetPersistentDataPath(fuzz::ScratchFolder().string());
        // No native store library here: an accepted order's purchase is refused and logged.
        StorePayments::SetNativeLibraryFolder((fuzz::ScratchFolder() / "no-library").string());
        return true;
    }();
    (void)ready;
    FuzzedDataProvider in(data, size);
    // FuzzedDataProvider takes numbers from the end of the input and strings from the front. A
    // last byte of 7 gives 7 % 5 = 2, the catalogue reader, and the bytes before it are the reply.
    // An empty input gives 0.
    const int reader = in.ConsumeIntegralInRange<int>(0, 4);
    engine::LogCapture log;

    if (reader == 0) {
        const std::string reply = in.ConsumeRemainingBytesAsString();
        // Cleared first, so that a value found after the parse was set by this reply and not by an
        // earlier input.
        BASDK::storeUri.reset();
        BASDK::Token = "before";
        BASDK sdk;
        try {
            sdk.ParseInitialize(reply);
            FUZZ_CHECK(BASDK::storeUri.has_value());
            // What was read parses again the same.
            FUZZ_CHECK(AbsoluteUri::Parse(BASDK::storeUri->OriginalString()).OriginalString() == BASDK::storeUri->OriginalString());
        } catch (const base::XmlError&) {
        } catch (const UriFormatError&) {
        } catch (const std::runtime_error&) {
        }
    } else if (reader == 1) {
        const std::string reply = in.ConsumeRemainingBytesAsString();
        BASDKConector::msGoodsKeys = {{{"gk", "PROD"}}};
        BASDK sdk;
        try {
            sdk.ParseMSOrderXml(reply);
        } catch (const base::XmlError&) {
        } catch (const std::runtime_error&) {
        }
        // Never a purchase without the library; the raw reply is never logged whole.
        FUZZ_CHECK(StorePayments::isBuyEnd && !StorePayments::timeBegin);
        // A short reply could turn up in a log message by chance, and an empty one is found in
        // every message, so the search starts at 65 bytes.
        if (reply.size() > 64)
            for (const auto& e : log.entries()) FUZZ_CHECK(e.message.find(reply) == std::string::npos);
    } else if (reader == 2) {
        const std::string reply = in.ConsumeRemainingBytesAsString();
        try {
            const PayChannel channel = PayChannel::FromReply(reply);
            FUZZ_CHECK(Trimmed(channel.goodPrice));
            // One method per element child of ROOT/List, in order.
            const auto doc = base::XmlDocument::Parse(reply);
            const auto children = doc.Root().Child("List").Children();
            // The counts are compared before the loop, which indexes both lists with the same i.
            // An exception other than PayChannelError is not caught in this branch and stops the
            // fuzzer.
            FUZZ_CHECK(children.size() == channel.Paymethods().size());
            for (std::size_t i = 0; i < children.size(); ++i) FUZZ_CHECK(children[i].Attribute("Name") == channel.Paymethods()[i].Name);
            if (channel.OtherPayMethod()) FUZZ_CHECK(channel.OtherPayMethod()->Name == "otherPayMethod");
        } catch (const PayChannelError&) {
        }
    } else if (reader == 3) {
        const std::string reply = in.ConsumeRemainingBytesAsString();
        engine::GameObject* root = engine::GameObject::Create("Register");
        auto* screen = root->AddComponent<Register>();
        engine::GameObject* warning = engine::GameObject::Create("Worning");
        warning->transform()->SetParent(root->transform(), false);
        auto* text = warning->AddComponent<engine::Text>();
        screen->Worning = engine::Ref<engine::GameObject>(warning);
        // Starts hidden, so an active warning after OnReply can only have been switched on by it.
        warning->SetActive(false);
        // 7 is a marker: it differs from the 0 expected after a success and from the -1 read when
        // the key is missing, so finding 7 again shows the setting was left alone.
        engine::PlayerPrefs::SetInt(PublisherPrefs::kIsSignInSuccess, 7);
        engine::Ref<Register> alive(screen);
        screen->OnReply(reply);
        // The expected outcome is worked out separately from the same text. A root named Error
        // shows the warning and keeps 7, any other root writes 0 and closes the screen, and text
        // that is no XML does neither.
        const auto doc = base::XmlDocument::TryParse(reply);
        const bool xml = doc && doc->Root();
        const bool error = xml && doc->Root().Name() == "Error";
        FUZZ_CHECK(warning->activeSelf() == error);
        if (error) FUZZ_CHECK(text->text() == doc->Root().AttributeOr("Message", ""));
        FUZZ_CHECK(engine::PlayerPrefs::GetInt(PublisherPrefs::kIsSignInSuccess, -1) == (xml && !error ? 0 : 7));
        // The runtime is stepped before the closing is judged through the reference, which reads
        // null once the screen is gone.
        engine::Runtime::Instance().Step(0.0f);
        // Closed exactly after a success.
        FUZZ_CHECK((alive.get() == nullptr) == (xml && !error));
        // After a refusal the screen still exists; removing its root here keeps objects from
        // piling up from input to input.
        if (alive.get() != nullptr) engine::Object::DestroyImmediate(root);
        engine::Runtime::Instance().Step(0.0f);
    } else {
        const std::string store = in.ConsumeRandomLengthString(200);
        StoreNavigationCommand command;
        // Each text is set only when its flag is drawn, so commands with any mix of present and
        // absent texts are tried.
        if (in.ConsumeBool()) command.Comment = in.ConsumeRandomLengthString(100);
        if (in.ConsumeBool()) command.CallbackId = in.ConsumeRandomLengthString(100);
        if (in.ConsumeBool()) command.DigitalGoodsKey = in.ConsumeRandomLengthString(100);
        // Any int may come, zero and negative counts included.
        command._DigitalGoodsCount = in.ConsumeIntegral<int>();
        PayMethodMode method{"m", "", in.ConsumeRandomLengthString(10), in.ConsumeRandomLengthString(10), in.ConsumeRandomLengthString(10)};
        try {
            const AbsoluteUri uri = AbsoluteUri::Parse(store);
            FUZZ_CHECK(uri.OriginalString() == store);
            // What is sent of any accepted address holds no character an address may not carry.
            FUZZ_CHECK(SendableUri(uri.AbsoluteString()));
            const AbsoluteUri address = BASDK::AppendCommand(uri, command, method);
            // rfind with position 0 is a starts-with test: the store address must remain an
            // unchanged prefix, which also makes the substr below cut exactly the added part.
            FUZZ_CHECK(address.OriginalString().rfind(store, 0) == 0);
            // The command's texts go escaped: no space, no byte outside ASCII, no "%" left as is.
            const std::string added = address.OriginalString().substr(store.size());
            const std::size_t methodAt = added.find("&paymenttype=");
            FUZZ_CHECK(methodAt != std::string::npos);
            // Only the part ahead of the payment method is checked as written; what follows it is
            // covered by the next check, on the sent form of the whole address.
            FUZZ_CHECK(SendableUri(added.substr(0, methodAt)));
            FUZZ_CHECK(SendableUri(AbsoluteUri::Parse(address.OriginalString()).AbsoluteString()));
        } catch (const UriFormatError&) {
        }
    }
    BASDK::ResetClassState();
    BASDKConector::ResetClassState();
    // The order branch expects isBuyEnd true and timeBegin false after its parse, so flags left
    // over from one input would make a later one fail.
    StorePayments::purchasePending = StorePayments::reportPending = StorePayments::timeBegin = false;
    StorePayments::isBuyEnd = true;
    return 0;
}
