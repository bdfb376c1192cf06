/*
 * Checks the XML helpers on small inline documents: walking elements, attributes and text, the
 * failures of both ways to parse, and an entity declared in a DTD.
 */
#include "base/Xml.h"

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(Xml, WalksElementsAttributesAndText) {
  XmlDocument doc = XmlDocument::Parse(
      "<?xml version='1.0'?><root a='1' b='&lt;x&gt;'><item id='x'>hi &amp; bye</item>"
      "<other/><item id='y'><![CDATA[<raw>]]></item></root>");
  XmlElement root = doc.Root();
  EXPECT_EQ(root.Name(), "root");
  EXPECT_EQ(root.Attribute("a"), "1");
  EXPECT_EQ(root.Attribute("b"), "<x>");
  EXPECT_FALSE(root.Attribute("zz"));
  EXPECT_EQ(root.AttributeOr("zz", "none"), "none");
  ASSERT_EQ(root.Children("item").size(), 2u);
  EXPECT_EQ(root.Children().size(), 3u);
  // Two children are named item; the text comes from the first.
  EXPECT_EQ(root.ChildText("item"), "hi & bye");
  EXPECT_EQ(root.Children("item")[1].Text(), "<raw>");
  EXPECT_EQ(root.Children("item")[1].Attribute("id"), "y");
  EXPECT_EQ(root.Child().Name(), "item");
  EXPECT_FALSE(root.Child("missing"));
  EXPECT_FALSE(root.ChildText("missing"));
  EXPECT_EQ(root.Child("missing").Children().size(), 0u);  // empty views stay safe
  EXPECT_EQ(root.Attributes().size(), 2u);
}

TEST(Xml, ErrorsCarryAnOffset) {
  try {
    XmlDocument::Parse("<a><b></a>");
    // Reached only when nothing was thrown. FAIL records the failure and returns, so the handler
    // below plays no part in it.
    FAIL() << "parsed";
  } catch (const XmlError& e) {
    EXPECT_GT(e.offset(), 0u);
  }
  std::string error;
  EXPECT_FALSE(XmlDocument::TryParse("", &error));
  EXPECT_FALSE(error.empty());
  // No error pointer is passed here, so a failure must also work without a place for its
  // description.
  EXPECT_FALSE(XmlDocument::TryParse("<a attr=noquotes/>"));
  EXPECT_TRUE(XmlDocument::TryParse("<a/>"));
}

TEST(Xml, TruncatedTextFaultLiesInsideTheText) {
  // The texts break off in a value, after the equals sign, in a tag, in the content and in a
  // comment. An offset equal to the size is accepted, as the fault may lie right at the end.
  for (std::string text : {"<a b=\"", "<a b=", "<a b", "<a", "<a>text", "<a><!--"}) {
    try {
      XmlDocument::Parse(text);
      FAIL() << "parsed " << text;
    } catch (const XmlError& e) {
      EXPECT_LE(e.offset(), text.size()) << text;
    }
    std::string error;
    EXPECT_FALSE(XmlDocument::TryParse(text, &error));
  }
}

TEST(Xml, ExternalEntitiesAreNeverResolved) {
  auto doc = XmlDocument::TryParse(
      "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r>&x;</r>");
  // ASSERT rather than EXPECT, because the next line dereferences doc.
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->Root().Text(), "&x;");  // left as written, the file is never opened
}

}  // namespace
}  // namespace base
