// The figures' texts against the model: each constant a text names written
// out as the model has it, in the form the document needs; and no text that
// writes a constant out by hand, where a change to the model would not
// reach it.
#include "texts/prose.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "model/figures.hpp"
#include "texts/context.hpp"
#include "texts/readable.hpp"

namespace {

using velnor::prose;
using velnor::Style;

TEST(Prose, ConstantsInEachForm) {
    struct Case {
        std::string_view text, ascii, unicode, roff;
    };
    const Case cases[] = {
        {"{rhoe} kg/m^3", "2600 kg/m^3", "2600 kg/m^3", "2600 kg/m^3"},
        {"{rearth/1000} km", "637.8 km", "637.8 km", "637.8 km"},
        {"{depth_factor} r", "0.4332 r", "0.4332 r", "0.4332 r"},
        {"{fragmentation_erg_per_g:e}", "5e8", "5 \u00d7 10\u2078", "5e8"},
        {"{kg_vaporized_per_megaton:e}", "3.076e9", "3.076 \u00d7 10\u2079", "3.076e9"},
        {"{twice_g/2:e}", "6.67e-11", "6.67 \u00d7 10\u207b\u00b9\u00b9", "6.67e\\-11"},
        {"{joules_per_megaton/1e6:e} J", "4.184e9 J", "4.184 \u00d7 10\u2079 J", "4.184e9 J"},
        {"{ice_silicate_factor:word}, {ice_silicate_factor:Word}", "five, Five", "five, Five", "five, Five"},
        // Up to ten in words, and no further: past it the form names nothing.
        {"{comet_width_km:word}, {eros_width_km:word}", "ten, {eros_width_km:word}", "ten, {eros_width_km:word}",
         "ten, {eros_width_km:word}"},
        {"{too_large_diameter/1000:,} km, {rhoe:,}, {crater_pi:,}", "1,000 km, 2,600, 3.14159",
         "1,000 km, 2,600, 3.14159", "1,000 km, 2,600, 3.14159"},
        // The signs ASCII lacks, and roff's own escapes.
        {"\u00bdMv\u00b2, \u221a(2GM/r), \u03c0/6 \u00d7 2, log\u2081\u2080(r), the \u00be power",
         "1/2Mv^2, sqrt(2GM/r), pi/6 x 2, log10(r), the 3/4 power",
         "\u00bdMv\u00b2, \u221a(2GM/r), \u03c0/6 \u00d7 2, log\u2081\u2080(r), the \u00be power",
         "\\(12Mv\\(S2, \\(sr(2GM/r), \\(*p/6 \\(mu 2, log10(r), the \\(34 power"},
        {".5 \\ 'a'", ".5 \\ 'a'", ".5 \\ 'a'", "\\&.5 \\e 'a'"},
        // What names nothing stands as it is, for prose_fault to find.
        {"{nope} {rhoe:f} {rhoe/x} {", "{nope} {rhoe:f} {rhoe/x} {", "{nope} {rhoe:f} {rhoe/x} {",
         "{nope} {rhoe:f} {rhoe/x} {"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(prose(c.text, Style::ascii), c.ascii) << c.text;
        EXPECT_EQ(prose(c.text, Style::unicode), c.unicode) << c.text;
        EXPECT_EQ(prose(c.text, Style::roff), c.roff) << c.text;
    }
}

TEST(Prose, FaultsAreFound) {
    struct Case {
        std::string_view text;
        bool faulty;
    };
    const Case cases[] = {
        {"{rhoe} kg/m^3, 1 MT, 2E, E^(1/3).", false},
        {"at {slow_impact/1000} km/s.", false},
        {"at 2600 kg/m^3", true},       // the crust's density by hand
        {"radius 637.8 km", true},      // the dust shell's
        {"at 5e8 erg/g", true},         // a figure in ASCII's scientific notation
        {"{rearth/1000 km", true},      // a brace left open
        {"{earth} km", true},           // no such constant
        {"{rhoe:eng} kg", true},        // no such form
        {"{eros_width_km:word}", true}, // eleven, which has no word form
    };
    for (const Case& c : cases)
        EXPECT_EQ(velnor::prose_fault(c.text).empty(), !c.faulty) << c.text << ": " << velnor::prose_fault(c.text);
}

// Every text of the figures, the groups and the page's notes names the
// model's constants rather than writing them out, and names them rightly.
TEST(Prose, EveryTextNamesTheModelsConstants) {
    std::vector<std::string_view> texts = velnor::all_texts();
    for (const std::string_view w : velnor::note_words())
        texts.push_back(w);
    for (const auto& page : {velnor::reader_words(), velnor::context_words()})
        texts.insert(texts.end(), page.begin(), page.end());
    for (const std::string_view text : texts) {
        // The page's numbers, filled in where {value} stands, are no constants.
        std::string t;
        for (std::size_t i = 0; i < text.size();) {
            if (text.substr(i).starts_with("{value}")) {
                t += 'x';
                i += 7;
            } else {
                t += text[i++];
            }
        }
        EXPECT_EQ(velnor::prose_fault(t), "") << text;
    }
}

// Each figure's description is whole: a name in words, a meaning, a
// sentence for a reader that is one, a unit in words and for unit
// libraries unless it is a note.
TEST(Prose, EveryFigureIsDescribed) {
    for (const velnor::Figure& f : velnor::figures()) {
        EXPECT_FALSE(f.words.empty() || f.meaning.empty() || f.unit.empty()) << f.name;
        EXPECT_TRUE(f.sentence.ends_with(".")) << f.name;
        EXPECT_TRUE(f.caveat.empty() || f.caveat.ends_with(".")) << f.name;
        EXPECT_EQ(f.unit_words.empty(), f.is_note()) << f.name;
        EXPECT_EQ(f.library_unit.empty(), f.is_note()) << f.name;
        EXPECT_NE(f.number == nullptr, f.flag == nullptr) << f.name;
        EXPECT_EQ(f.flag != nullptr, f.is_note()) << f.name;
        EXPECT_EQ(velnor::find_figure(f.name), &f) << f.name << ": named twice";
    }
    for (const velnor::GroupText& g : velnor::groups()) {
        EXPECT_EQ(&velnor::groups()[static_cast<std::size_t>(g.group)], &g) << g.key;
        EXPECT_TRUE(g.about.ends_with(".") && g.method.ends_with(".")) << g.key;
    }
}

} // namespace
