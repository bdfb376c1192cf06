/*
 * Drives the loopback service over real TLS with a cpp-httplib client and checks its replies as
 * well as what it records: targets, refusals, the signed-in account and the bound address. The
 * fixture starts a new service for each test, trusts its CA and builds signed account requests.
 * The requests of one test build on each other, since the service remembers accounts, accepted
 * sign-in texts and mailed codes between them.
 */
#include "tools/devserver/https/PublisherService.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "base/testing/TestSupport.h"

namespace {

using devserver::PublisherService;

constexpr const char* kKey = "app-key";
constexpr const char* kToken = "svc-token";

class PublisherServiceTest : public ::testing::Test {
protected:
    // The CA exists only once the service has started, so its PEM goes to a file here before the
    // client is pointed at it.
    void SetUp() override {
        service.WriteCaFile(dir.path() / "ca.pem");
        client.set_ca_cert_path((dir.path() / "ca.pem").c_str());
        client.enable_server_certificate_verification(true);
        client.set_url_encode(false);  // the bytes go as written, as the game client sends them
    }
    // Gives the body only, whatever the HTTP status. A failed connection or handshake yields a
    // marker text, so a comparison fails with a readable value instead of dereferencing an empty
    // result.
    std::string Get(const std::string& target) {
        auto res = client.Get(target);
        return res ? res->body : "<transport failure>";
    }
    // A signed account request as the client builds it; `sentClock` differs from the signed one
    // when the clock moved between the two readings.
    std::string Account(const std::string& path, const std::string& account, const std::string& password,
                        const std::string& clock = "638000000000000000", std::string sentClock = {}) {
        if (sentClock.empty()) sentClock = clock;
        const std::string head = "account=" + account + "&password=" + PublisherService::Digest(password) + "&token=" + kToken +
                                 "&appkey=" + kKey + "&_=";
        // The signature covers the text with `clock` while the query carries `sentClock`; passing
        // two different values makes the service compute another HMAC. The text is kept so that a
        // test can sign it again for the sign-out.
        lastSigned = head + clock;
        return Get(path + "?" + head + sentClock + "&sign=" +
                   PublisherService::Sign(lastSigned, std::string(kKey) + service.BaseUrl() + path));
    }

    // Declaration order matters: the client needs the port of a running service, and destruction
    // in reverse closes the client first, then the service, then removes the directory with
    // ca.pem.
    base::testing::TempDir dir;
    PublisherService service{kKey, kToken};
    httplib::SSLClient client{"127.0.0.1", service.port()};
    std::string lastSigned;
};

TEST_F(PublisherServiceTest, SignsInOnlyWithAValidSignatureAndRecordsRawTargets) {
    service.AddAccount("a+b/c=", "pw", "u7", "tok7", "me@example.com");
    EXPECT_EQ(Account("/user/signin", "a+b/c=", "pw"),
              "<User Account=\"a+b/c=\" BindEmail=\"me@example.com\"><Id>u7</Id><Token>tok7</Token></User>");
    EXPECT_EQ(Account("/user/signin", "a+b/c=", "wrong"), "<Error Message=\"Wrong account or password\"/>");
    // Signed with a clock ending in 0 but sent with one ending in 1, so only the signature is
    // wrong.
    EXPECT_EQ(Account("/user/signin", "a+b/c=", "pw", "638000000000000000", "638000000000000001"),
              "<Error Message=\"Invalid signature\"/>");
    EXPECT_EQ(service.Refusals(), (std::vector<std::string>{"wrong password /user/signin", "bad sign /user/signin"}));
    const auto targets = service.Targets();
    ASSERT_EQ(targets.size(), 3u);
    // The 36 characters run through "&password" and show "+", "/" and "=" of the account name
    // arriving unescaped.
    EXPECT_EQ(targets[2].substr(0, 36), "/user/signin?account=a+b/c=&password");
    EXPECT_NE(targets[2].find("&_=638000000000000001&sign="), std::string::npos);
}

TEST_F(PublisherServiceTest, GuestAccountSignsUpInAndOut) {
    service.SetNextGuest("guest1", "pw1");
    EXPECT_EQ(Get("/user/getNewAccount"), "<User><Account>guest1</Account><Password>pw1</Password></User>");
    EXPECT_NE(Account("/user/normalsignup", "guest1", "pw1").find("<User Account=\"guest1\" BindEmail=\"False\"><Id>"),
              std::string::npos);
    // Handing out a guest did not register it, so the first sign-up succeeded and this second one
    // meets an existing account.
    EXPECT_EQ(Account("/user/normalsignup", "guest1", "pw1"), "<Error Message=\"The account already exists\"/>");
    EXPECT_NE(Account("/user/signin", "guest1", "pw1").find("<User Account=\"guest1\""), std::string::npos);
    EXPECT_EQ(service.SignedInAccount(), "guest1");
    const std::string out = std::string("/user/signout?token=") + kToken + "&appkey=" + kKey + "&_=1&sign=";
    EXPECT_EQ(Get(out + "forged"), "<Error Message=\"Invalid signature\"/>");
    // Sign-up and sign-in used the same clock and values, hence the same text; only the key
    // differs, as it ends in the request's path. Here that text is signed with the key for the
    // sign-out path.
    EXPECT_EQ(Get(out + PublisherService::Sign(lastSigned, kKey + service.BaseUrl() + "/user/signout")), "<User/>");
    EXPECT_EQ(Get(out + "_"), "<User/>");
    EXPECT_EQ(Get("/user/nothing"), "not found");
    // Default guests differ from one another.
    EXPECT_NE(Get("/user/getNewAccount"), Get("/user/getNewAccount"));
}

TEST_F(PublisherServiceTest, BindsAnEmailWithTheMailedCode) {
    service.AddAccount("ann", "pw", "u1", "t1");
    // The address is bound to the account that signed in last, so a sign-in has to come first.
    Account("/user/signin", "ann", "pw");
    service.SetInitSign("init+sig=");
    const std::string tail = std::string("&token=") + kToken + "&_=5&sign=";
    EXPECT_EQ(Get("/user/sendIdentiEmail/bindEmailSave?email=a+b@x.org&flag=1" + tail + "other"), "{\"stu\":0}");
    EXPECT_EQ(Get("/user/sendIdentiEmail/bindEmailSave?email=a+b@x.org&flag=1" + tail + "init+sig="), "{\"stu\":2}");
    EXPECT_EQ(Get("/user/sendIdentiEmail/bindEmailSave?email=a%2Bb%40x.org&code=1" + tail + "init+sig="), "{\"stu\":3}");
    EXPECT_FALSE(service.BoundEmail("ann"));
    EXPECT_EQ(Get("/user/sendIdentiEmail/bindEmailSave?email=a%2Bb%40x.org&code=246810" + tail + "init+sig="), "{\"stu\":1}");
    EXPECT_EQ(service.BoundEmail("ann"), "a+b@x.org");
}

TEST_F(PublisherServiceTest, ClientsThatDoNotTrustTheCaAreRefused) {
    httplib::SSLClient stranger("127.0.0.1", service.port());
    stranger.enable_server_certificate_verification(true);
    stranger.set_ca_cert_path("/nonexistent-ca.pem");
    // The result is empty because the handshake fails, so no HTTP status exists. The canned 500
    // below is different: it is a complete response, and the result tests true.
    EXPECT_FALSE(stranger.Get("/user/getNewAccount"));
    service.Answer("/user/getNewAccount", "canned", 500);
    auto res = client.Get("/user/getNewAccount");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 500);
    EXPECT_EQ(res->body, "canned");
}

}  // namespace
