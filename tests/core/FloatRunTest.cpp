// The run kernels must take exactly the tokens that the common shape's own conversion takes,
// with its values bit for bit, and the vectorised kernel must give the scalar one's run on any
// text, wherever the run starts.

#include "core/wims/FloatRun.h"
#include "core/wims/FloatText.h"
#include "support/NumberTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace qelvar;
using qelvar::test::Random;
using qelvar::test::SameBits;

namespace {

std::vector<RunKernel> Kernels() {
    std::vector<RunKernel> kernels{RunKernel::kScalar};
    if (BestRunKernel() == RunKernel::kAvx512)
        kernels.push_back(RunKernel::kAvx512);
    return kernels;
}

const char* const kSeparators[] = {" ", "  ", "\n", "\r\n", "\t", "  \n ", " \v\f "};

// A token of the common shape: any sign, digits and letter case, the exponent given.
std::string CommonToken(Random& random, int exponent) {
    const char* const signs[] = {"", "+", "-"};
    const unsigned lead = random() % 10, rest = random() % 100000000u;
    char token[32];
    std::snprintf(token, sizeof token, "%s%u.%08u%c%c%02d", signs[random() % 3], lead, rest,
                  random() % 2 ? 'E' : 'e', exponent < 0 ? '-' : '+', std::abs(exponent));
    return token;
}

// Float halfway points that nine digits write exactly (2^b + (2j + 1) 2^(b - 24)): their
// product with the power of ten lands within a few double ulps of the halfway pattern, where
// the common shape's conversion leaves them to the general one.
std::vector<std::string> HalfwayTokens(Random& random) {
    std::vector<std::string> tokens;
    for (int b = 20; b <= 30; ++b)
        for (int k = 0; k < 200; ++k) {
            const double j = static_cast<double>(random() % (1u << 23));
            const double halfway = std::ldexp(1.0, b) + (2 * j + 1) * std::ldexp(1.0, b - 24);
            char token[32];
            std::snprintf(token, sizeof token, "%.8E", halfway);
            if (std::strtod(token, nullptr) == halfway)
                tokens.push_back(token);
        }
    return tokens;
}

struct Token {
    size_t end = 0;     // just past the token in the text
    bool taken = false; // ConvertCommonShape takes it (white space follows every token)
    float value = 0;
};

// Runs from the start of the text on; where a run stops short, the token there must be one the
// common shape's conversion leaves to the general one, and the next run starts after it.
void ExpectRunsTakeWhatTheShapeTakes(const std::string& text, const std::vector<Token>& tokens,
                                     RunKernel kernel) {
    FloatRun run;
    size_t at = 0, t = 0, taken = 0;
    while (t < tokens.size()) {
        ConvertCommonRun(std::string_view(text).substr(at), run, FloatRun::kMaxTokens, kernel);
        for (size_t i = 0; i < run.count; ++i, ++t, ++taken) {
            ASSERT_LT(t, tokens.size());
            SCOPED_TRACE(
                text.substr(at + run.ends[i] - std::min<size_t>(at + run.ends[i], 15), 15));
            ASSERT_TRUE(tokens[t].taken);
            ASSERT_EQ(at + run.ends[i], tokens[t].end);
            ASSERT_TRUE(SameBits(run.values[i], tokens[t].value)) << run.values[i];
            ASSERT_EQ((run.minus >> i) & 1, std::signbit(run.values[i]) ? 1u : 0u);
        }
        if (run.count > 0)
            at += run.ends[run.count - 1];
        if (run.count == FloatRun::kMaxTokens || t == tokens.size())
            continue;
        SCOPED_TRACE(text.substr(at, 20));
        ASSERT_FALSE(tokens[t].taken);
        at = tokens[t++].end;
    }
    size_t shaped = 0;
    for (const Token& token : tokens)
        shaped += token.taken;
    EXPECT_EQ(taken, shaped);
}

} // namespace

// Random digits on every exponent a float can have and a few beyond (overflow, underflow), with
// zeros, halfway cases and subnormals among them, between every kind of white space.
TEST(FloatRun, KernelsTakeWhatTheCommonShapeTakes) {
    Random random{std::mt19937(20261226)};
    const char* const edges[] = {"1.67772170E+07", "-1.67772170E+07", "1.40129846E-45",
                                 "7.00649232E-46", "1.17549435E-38",  "3.40282357E+38",
                                 "0.00000000E+99", "-0.00000000E-99", "1.00000000E+39",
                                 "9.99999999E-51", "1.00000006E+00",  "1.23456789E+23"};
    std::string text;
    std::vector<Token> tokens;
    auto add = [&](const std::string& token) {
        const size_t start = text.size();
        text += token;
        text += kSeparators[random() % std::size(kSeparators)];
        Token t;
        t.end = start + token.size();
        size_t length = 0;
        t.taken = ConvertCommonShape(std::string_view(text).substr(start), length, t.value);
        if (t.taken) {
            EXPECT_EQ(length, token.size());
        }
        tokens.push_back(t);
    };
    const std::vector<std::string> halfway = HalfwayTokens(random);
    ASSERT_GT(halfway.size(), 100u);
    // Runs of one exponent, and every other token of any exponent (neighbours decades apart).
    for (int exponent = -50; exponent <= 42; ++exponent)
        for (int k = 0; k < 3000; ++k) {
            add(CommonToken(random, k % 2 ? exponent : static_cast<int>(random() % 93) - 50));
            if (random() % 500 == 0)
                add(edges[random() % std::size(edges)]);
            if (random() % 200 == 0)
                add(halfway[random() % halfway.size()]);
        }
    size_t shaped = 0;
    for (const Token& token : tokens)
        shaped += token.taken;
    ASSERT_GT(shaped, tokens.size() * 3 / 4);
    ASSERT_LT(shaped, tokens.size()); // and some runs stop short
    for (RunKernel kernel : Kernels()) {
        SCOPED_TRACE(kernel == RunKernel::kScalar ? "scalar" : "AVX-512");
        ExpectRunsTakeWhatTheShapeTakes(text, tokens, kernel);
    }
}

// Text made of the shape's pieces and near misses: one character changed, a sign too many, a
// digit short or over, touching tokens, other widths, words; both kernels give the same run
// from every place, whatever its limit.
TEST(FloatRun, KernelsAgreeOnAnyText) {
    if (BestRunKernel() != RunKernel::kAvx512)
        GTEST_SKIP() << "this processor runs only the scalar kernel";
    Random random{std::mt19937(1226)};
    const char kAlphabet[] = "0123456789.eE+- \n\t\r\v\fx\x80";
    const char* const others[] = {
        "1.5-2.5", "1.00000000-100", " 1.23457E+01", "0.1234567E+01", "12",   "-7", "nan",
        "inf",     "1e39",           "+-1.0",        "999999999",     "1.5.3"};
    for (int round = 0; round < 400; ++round) {
        std::string text;
        while (text.size() < 600 + random() % 600) {
            const unsigned kind = random() % 10;
            std::string token = kind == 0
                                    ? others[random() % std::size(others)]
                                    : CommonToken(random, static_cast<int>(random() % 90) - 47);
            if (kind == 1)
                token[random() % token.size()] = kAlphabet[random() % (sizeof kAlphabet - 1)];
            else if (kind == 2)
                token.insert(random() % token.size(), 1, kAlphabet[random() % 10]);
            else if (kind == 3)
                token.erase(random() % token.size(), 1);
            text += token;
            if (kind != 4) // touching
                text += kSeparators[random() % std::size(kSeparators)];
        }
        for (size_t at = 0; at < text.size(); at += 1 + random() % 5) {
            const std::string_view rest = std::string_view(text).substr(at);
            FloatRun scalar, vector;
            const size_t limit = 1 + random() % FloatRun::kMaxTokens;
            ConvertCommonRun(rest, scalar, limit, RunKernel::kScalar);
            ConvertCommonRun(rest, vector, limit, RunKernel::kAvx512);
            ASSERT_LE(scalar.count, limit);
            SCOPED_TRACE(std::string(rest.substr(0, 40)));
            ASSERT_EQ(vector.count, scalar.count);
            ASSERT_EQ(vector.minus, scalar.minus);
            for (size_t i = 0; i < scalar.count; ++i) {
                ASSERT_EQ(vector.ends[i], scalar.ends[i]);
                ASSERT_TRUE(SameBits(vector.values[i], scalar.values[i]));
            }
        }
    }
}

// Where the text ends: a token is taken only when white space after it shows that it ends, at
// every length of the text (the vectorised kernel looks at 128 bytes at a time).
TEST(FloatRun, ATokenCutByTheEndOfTheTextIsNotTaken) {
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += i % 3 ? "  1.23456789E+01" : " -9.87654321e-02\r\n";
    for (RunKernel kernel : Kernels())
        for (size_t size = 0; size <= text.size(); ++size) {
            SCOPED_TRACE(size);
            FloatRun run;
            ConvertCommonRun(std::string_view(text).substr(0, size), run, FloatRun::kMaxTokens,
                             kernel);
            size_t complete = 0;
            for (size_t end = 0; (end = text.find_first_of("0123456789", end)) < size;) {
                end = text.find_first_of(" \r\n", end);
                if (end >= size)
                    break;
                ++complete;
            }
            ASSERT_EQ(run.count, std::min<size_t>(complete, FloatRun::kMaxTokens));
            if (run.count > 0) {
                EXPECT_TRUE(text[run.ends[run.count - 1]] == ' ' ||
                            text[run.ends[run.count - 1]] == '\r');
            }
        }
}
