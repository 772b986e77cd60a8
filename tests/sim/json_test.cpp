// The runner's JSON: what the writer writes, the reader reads back the same (batch merge reads
// the JSON of earlier batches, which may come from anywhere: a cut or edited file is refused
// with its place, never read past its end).
#include <gtest/gtest.h>

#include <string>

#include "sim/Json.h"

namespace {

TEST(SimJson, WhatIsWrittenReadsBack) {
    sim::Json j;
    j.beginObject().key("name").value("a \"quoted\"\\ line\nand\ttab\x01");
    j.key("n").value(-42).key("x").value(0.25).key("yes").value(true).key("none").null();
    j.key("list").beginArray().value(1).beginArray().endArray().beginObject().endObject();
    j.endArray().endObject();
    EXPECT_EQ(j.str(),
              "{\"name\":\"a \\\"quoted\\\"\\\\ line\\nand\\ttab\\u0001\",\"n\":-42,\"x\":0.25,"
              "\"yes\":true,\"none\":null,\"list\":[1,[],{}]}");
    std::string error;
    const auto v = sim::parseJson(j.str(), error);
    ASSERT_TRUE(v) << error;
    ASSERT_TRUE(v->isObject());
    EXPECT_EQ(v->get("name")->text, "a \"quoted\"\\ line\nand\ttab\x01");
    EXPECT_EQ(v->get("n")->number, -42);
    EXPECT_EQ(v->get("x")->number, 0.25);
    EXPECT_TRUE(v->get("yes")->boolean);
    EXPECT_EQ(v->get("none")->kind, sim::JsonValue::Kind::Null);
    ASSERT_EQ(v->get("list")->items.size(), 3u);
    EXPECT_TRUE(v->get("list")->items[1].isArray());
    EXPECT_EQ(v->get("missing"), nullptr);
    EXPECT_EQ(sim::parseJson(" [\"\\u00e9\\u20ac\"] ", error)->items[0].text,
              "\xc3\xa9\xe2\x82\xac");
}

// The stage dump's layout: spaces after colons and commas, line breaks where asked.
TEST(SimJson, SpacedLayoutBreaksLinesWhereAsked) {
    sim::Json j(sim::Json::Layout::Spaced);
    j.beginObject().br(2).key("a").value(1).br(2).key("rows").beginArray();
    j.br(4).beginArray().value(1).value(2).endArray();
    j.br(4).beginArray().value(3).endArray();
    j.br(2).endArray().br(2).key("empty").beginArray().endArray().br(0).endObject();
    EXPECT_EQ(j.str(),
              "{\n  \"a\": 1,\n  \"rows\": [\n    [1, 2],\n    [3]\n  ],\n  \"empty\": []\n}");
}

TEST(SimJson, TextThatIsNotJsonIsRefusedWithItsPlace) {
    const char* cases[] = {
        "",      "{",       "{\"a\" 1}", "{\"a\":1,}", "[1 2]", "\"open",  "[1] x",     "tru",
        "{1:2}", "\"\\q\"", "\"\\u12\"", "[\"\x01\"]", "nan",   "[1e999]", "{\"a\":[}",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(sim::parseJson(text, error));
        EXPECT_EQ(error.rfind("offset ", 0), 0u) << error;
    }
    // Nesting has a bound, so a hostile file cannot exhaust the stack.
    std::string deep(100000, '[');
    std::string error;
    EXPECT_FALSE(sim::parseJson(deep, error));
    EXPECT_NE(error.find("nested too deep"), std::string::npos) << error;
}

}  // namespace
