/*
 * Checks the hashing, DES, Base64, AES-GCM and hex helpers against published vectors, round trips
 * and malformed input. The tests share no state, and most compare hex text so that a failure
 * prints readable bytes. Two kinds of refusal are told apart throughout: wrong key, IV or block
 * sizes throw CryptoError, while bad data from outside comes back as an empty result. One
 * randomized test also holds Base64Decode to a plain restatement of its input rules.
 */
#include "base/Crypto.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>

namespace base {
namespace {

// Unwraps the result at once, so literals passed here must be well-formed hex; refusals by FromHex
// are tested directly in HexAndRandomBytes.
Bytes Hex(std::string_view hex) { return FromHex(hex).value(); }

TEST(Crypto, DigestVectors) {
  // RFC 1321, FIPS 180 and RFC 2202 / RFC 4231 test vectors.
  EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Md5Hex("message digest", true), "F96B697D7CB7938D525A2F31AAF161D0");
  EXPECT_EQ(ToHex(Sha1("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(ToHex(Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(ToHex(HmacSha1(Bytes(20, 0x0b), AsBytes("Hi There"))), "b617318655057264e28bc0b6fb378c8ef146be00");
  EXPECT_EQ(ToHex(HmacSha1(AsBytes("Jefe"), AsBytes("what do ya want for nothing?"))),
            "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
  // A key longer than the block is hashed first (RFC 2202 case 6).
  EXPECT_EQ(ToHex(HmacSha1(Bytes(80, 0xaa), AsBytes("Test Using Larger Than Block-Size Key - Hash Key First"))),
            "aa4ae5e15272d00e95705637ce8a3b55ed402112");
  EXPECT_EQ(ToHex(HmacSha256(AsBytes("Jefe"), AsBytes("what do ya want for nothing?"))),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");

  // Feeding the text in two pieces must give the same digest as the one-shot call above. The
  // second Finish then yields the digest of empty input, which proves that no state is left over.
  Md5Hasher hasher;
  hasher.Update(AsBytes("message "));
  hasher.Update(AsBytes("digest"));
  EXPECT_EQ(ToHex(hasher.Finish()), "f96b697d7cb7938d525a2f31aaf161d0");
  EXPECT_EQ(ToHex(hasher.Finish()), "d41d8cd98f00b204e9800998ecf8427e");  // reset after Finish
}

TEST(Crypto, DesVectors) {
  const Bytes key = Hex("0123456789abcdef");
  EXPECT_EQ(ToHex(DesEcbEncrypt(key, AsBytes("Now is t")), true), "3FA40E8A984D4815");
  EXPECT_EQ(ToHex(DesEcbEncrypt(Hex("133457799bbcdff1"), Hex("0123456789abcdef"))), "85e813540f0ab405");
  // The CBC example of FIPS 81.
  const Bytes iv = Hex("1234567890abcdef");
  // Exactly 24 characters, three DES blocks, because these calls add no padding themselves.
  const std::string plain = "Now is the time for all ";
  const Bytes cipher = DesCbcEncrypt(key, iv, AsBytes(plain));
  EXPECT_EQ(ToHex(cipher), "e5c7cdde872bf27c43e934008c389c0f683788499a7c05f6");
  EXPECT_EQ(ToText(DesCbcDecrypt(key, iv, cipher)), plain);
  EXPECT_EQ(ToText(DesEcbDecrypt(key, DesEcbEncrypt(key, AsBytes(plain)))), plain);

  // Each call breaks one size rule: a 7-byte key, 9 bytes of data, a 4-byte IV.
  EXPECT_THROW(DesEcbEncrypt(Bytes(7), Bytes(8)), CryptoError);
  EXPECT_THROW(DesEcbEncrypt(key, Bytes(9)), CryptoError);
  EXPECT_THROW(DesCbcEncrypt(key, Bytes(4), Bytes(8)), CryptoError);
}

TEST(Crypto, Pkcs7PaddingRoundTripsAndRejectsBadPads) {
  EXPECT_EQ(ToHex(Pkcs7Pad(AsBytes("abc"), 8)), "6162630505050505");
  // Input that already fills a block gains a whole block of padding; otherwise unpadding could not
  // tell data from pad.
  EXPECT_EQ(Pkcs7Pad(Bytes(8, 1), 8).size(), 16u);
  const Bytes key = Hex("0123456789abcdef"), iv(8, 0);
  const std::string text = "padded secret";
  Bytes sealed = DesCbcEncrypt(key, iv, Pkcs7Pad(AsBytes(text), DesBlockSize));
  EXPECT_EQ(ToText(Pkcs7Unpad(DesCbcDecrypt(key, iv, sealed), DesBlockSize).value()), text);
  // In order: empty input, a pad length of zero, a pad length of 9 above the block size, a pad run
  // broken by 04, and 7 bytes, which is no whole block.
  for (const char* bad : {"", "6162630505050500", "6162630505050509", "6162630505040505", "61626305050505"})
    EXPECT_FALSE(Pkcs7Unpad(Hex(bad), 8)) << bad;
}

TEST(Crypto, Base64) {
  // RFC 4648 section 10.
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (auto [plain, encoded] : vectors) {
    EXPECT_EQ(Base64Encode(std::string_view(plain)), encoded);
    EXPECT_EQ(ToText(Base64Decode(encoded).value()), plain);
  }
  EXPECT_EQ(ToText(Base64Decode(" Zm9v\r\nYmFy\n").value()), "foobar");
  EXPECT_EQ(Base64Encode(Bytes{0xfb, 0xff}), "+/8=");
  // Covers missing, excess and misplaced padding, a foreign character, and the URL-safe alphabet,
  // which is refused.
  for (const char* bad : {"Zg", "Zg=", "Z===", "====", "Zm9v!", "Zg==Zg==", "=Zg=", "Zm-_", "Zm9vY"})
    EXPECT_FALSE(Base64Decode(bad)) << bad;
}

// The checks Base64Decode made before handing the text to the decoder, as first written: white
// space dropped, whole quads, at most two '=' at the end, the alphabet everywhere else.
bool PassesFirstChecks(std::string_view text, std::string& compact) {
  compact.clear();
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') compact.push_back(c);
  if (compact.size() % 4 != 0) return false;
  // Counting stops at two, so in "Z===" the third '=' falls to the alphabet loop below and is
  // refused there.
  size_t padding = 0;
  while (padding < 2 && padding < compact.size() && compact[compact.size() - 1 - padding] == '=') ++padding;
  for (size_t i = 0; i + padding < compact.size(); ++i) {
    const char c = compact[i];
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '/') return false;
  }
  return true;
}

TEST(Crypto, Base64DecodeChecksAgreeWithTheFirstForm) {
  std::mt19937 rng(99);
  // Mixes valid characters with padding, white space, foreign characters and a byte above 0x7f.
  // '=' appears twice to make padded endings more frequent.
  constexpr std::string_view units = "Zm9vYg+/== \r\n\t!-_\x80";
  std::string compact;
  int decoded = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    for (size_t n = rng() % 14; n; --n) text.push_back(units[rng() % units.size()]);
    const std::optional<Bytes> got = Base64Decode(text);
    // Failing the first checks must mean refusal. Passing them does not promise success, so the
    // result is compared with that for the compacted text instead.
    if (!PassesFirstChecks(text, compact)) {
      EXPECT_FALSE(got) << text;
      continue;
    }
    // The same compact text reaches the decoder either way.
    const std::optional<Bytes> clean = Base64Decode(compact);
    ASSERT_EQ(got.has_value(), clean.has_value()) << text;
    if (got) {
      EXPECT_EQ(*got, *clean) << text;
      ++decoded;
    }
  }
  // Guards against a run in which nearly every text is refused and the equality check hardly
  // executes.
  EXPECT_GT(decoded, 100);
}

TEST(Crypto, AesGcmSealsAndDetectsTampering) {
  const Bytes key = SecureRandomBytes(AesGcmKeySize);
  const Bytes aad = {1, 2, 3};
  Bytes sealed = AesGcmSeal(key, AsBytes("secret value"), aad);
  EXPECT_EQ(sealed.size(), 12 + 12 + 16u);
  EXPECT_EQ(ToText(AesGcmOpen(key, sealed, aad).value()), "secret value");
  EXPECT_NE(AesGcmSeal(key, AsBytes("secret value"), aad), sealed);  // fresh nonce each time

  Bytes tampered = sealed;
  // Offset 14 lies past the 12-byte nonce, so this flips one bit of the ciphertext.
  tampered[14] ^= 1;
  EXPECT_FALSE(AesGcmOpen(key, tampered, aad));
  EXPECT_FALSE(AesGcmOpen(key, sealed, Bytes{1, 2}));
  EXPECT_FALSE(AesGcmOpen(SecureRandomBytes(AesGcmKeySize), sealed, aad));
  // One byte short of the 28 that nonce and tag need even for an empty message.
  EXPECT_FALSE(AesGcmOpen(key, Bytes(27), aad));
  EXPECT_THROW(AesGcmSeal(Bytes(16), AsBytes("x")), CryptoError);

  // Published GCM test case 14: zero key, zero IV, one zero block.
  Bytes known = Hex("000000000000000000000000" "cea7403d4d606b6e074ec5d3baf39d18" "d0d1c8a799996bf0265b98b5d48ab919");
  EXPECT_EQ(AesGcmOpen(Bytes(32, 0), known).value(), Bytes(16, 0));
}

TEST(Crypto, HexAndRandomBytes) {
  EXPECT_EQ(FromHex("0aFF").value(), (Bytes{0x0a, 0xff}));
  EXPECT_FALSE(FromHex("abc"));
  EXPECT_FALSE(FromHex("zz"));
  Bytes a = SecureRandomBytes(32), b = SecureRandomBytes(32);
  EXPECT_NE(a, b);
  EXPECT_NE(a, Bytes(32, 0));
}

}  // namespace
}  // namespace base
