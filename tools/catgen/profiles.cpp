/*
 * Holds the constant tables the builder reads by noun and by accessory group, plus two lookups
 * over the headings. kHeadings lists the top headings in order, each with its nouns, and
 * headingOfNoun and nounRankInHeading find a noun's heading index and its position within it.
 * kNouns is indexed by noun, and kGroupSources and kAccessoryGroups are both indexed by
 * accessory-group index, so entry i of each must describe the same noun or group.
 */
#include "tools/catgen/builder.h"

#include <algorithm>

// The fixed profiles of the product families: the tree's headings, what each noun is made of and
// offers, and where the members of each accessory group come from.

namespace kx::catgen {

namespace detail {

// The list order is the tree's top-level order. headingOfNoun returns the first heading that lists
// a noun, so a noun listed twice is only ever found under the earlier heading.
const std::vector<Heading> kHeadings = {
    {TDrives, {TCylinder, TShockAbsorber}},
    {TValve, {TValve}},
    {TValveTerminal, {TValveTerminal}},
    {TSensor, {TSensor}},
    {TGripper, {TGripper}},
    {TVacuumTechnology, {TVacuumGenerator, TSuctionCup}},
    {TAirPreparation, {TPressureRegulator, TFilter, TSilencer}},
    {TConnectionTechnology, {TFitting, TTubing}},
    {TElectricalConnection, {TCable, TConnector}},
    {TAccessories, {TBracket}},
};

// clang-format off
const std::array<NounProfile, kNounCount> kNouns = {{
    /* Cylinder */          {40, 200, {Aluminium, Stainless},
                             {GRecommended, GMounting, GSensors, GFittings, GShockAbsorbers, GSeals, GSpareParts,
                              GCouplings, GBrackets}, 900},
    /* Valve */             {30, 160, {Aluminium, Brass, Plastic},
                             {GRecommended, GFittings, GSilencers, GConnectors, GCables, GSubBases, GSpareParts}, 850},
    /* ValveTerminal */     {4, 60, {Aluminium, Plastic},
                             {GRecommended, GConnectors, GCables, GSilencers, GCovers, GSubBases, GDocumentation,
                              GSoftware, GValves}, 1000},
    /* Sensor */            {25, 130, {Plastic, Stainless, Brass}, {GCables, GMounting, GConnectors}, 700},
    /* Gripper */           {14, 70, {Aluminium, Stainless}, {GRecommended, GSensors, GMounting, GSpareParts, GGrippers}, 800},
    /* VacuumGenerator */   {10, 100, {Aluminium, Plastic}, {GSuction, GSilencers, GFittings, GRecommended}, 800},
    /* SuctionCup */        {12, 100, {Plastic}, {GVacuum, GAdapters, GRecommended}, 600},
    /* PressureRegulator */ {12, 120, {Aluminium, Brass, Plastic}, {GMounting, GFittings, GFilters, GSensors}, 700},
    /* Filter */            {10, 120, {Aluminium, Plastic}, {GMounting, GFittings, GRegulators, GSpareParts}, 700},
    /* Silencer */          {8, 50, {Brass, Plastic, Stainless}, {}, 0},
    /* Fitting */           {26, 150, {Brass, Plastic, Stainless}, {GTubing, GTools}, 200},
    /* Tubing */            {10, 100, {Plastic}, {GFittings, GTools}, 300},
    /* Cable */             {18, 120, {Plastic}, {GConnectors}, 300},
    /* Connector */         {10, 80, {Plastic, Brass}, {GCables}, 300},
    /* ShockAbsorber */     {8, 100, {Galvanised, Stainless}, {GMounting, GRecommended}, 600},
    /* Bracket */           {24, 50, {Galvanised, Stainless, Aluminium}, {GMounting, GBrackets, GCylinders}, 500},
}};
// clang-format on

// Where the members of an accessory group come from.
const std::array<std::vector<int>, kAccessoryGroupCount> kGroupSources = {{
    {TBracket, TFitting, TSensor, TSilencer}, // RECOMMENDED
    {TValve},
    {TBracket},
    {TFitting},
    {TSensor},
    {TCable},
    {TTubing},
    {TSilencer},
    {TPressureRegulator},
    {TFilter},
    {TGripper},
    {TVacuumGenerator},
    {TSuctionCup},
    {TConnector},
    {TShockAbsorber},
    {TValveTerminal},
    {TCylinder},
    {TBracket},
    {TFitting},           // seals
    {TBracket, TFitting}, // spare parts
    {TFitting},           // adapters
    {TFitting, TBracket}, // couplings
    {TBracket},           // tools
    {TConnector},         // covers
    {TValveTerminal},     // sub-bases
    {TValveTerminal},     // documentation
    {TValveTerminal},     // software
}};

// A linear search over the ten headings; for example, TFilter is found under TAirPreparation at
// index 6.
int headingOfNoun(int noun)
{
    for (std::size_t h = 0; h < kHeadings.size(); ++h) {
        const auto& nouns = kHeadings[h].nouns;
        if (std::find(nouns.begin(), nouns.end(), noun) != nouns.end()) {
            return int(h);
        }
    }
    // Reached only when kHeadings leaves a noun out; it throws std::logic_error, not the
    // runtime_error used for list failures.
    throw std::logic_error("noun without heading");
}

// Gives the noun's position in its heading's list: TShockAbsorber gives 1, after TCylinder, and
// TFitting gives 0.
int nounRankInHeading(int noun)
{
    const auto& nouns = kHeadings[std::size_t(headingOfNoun(noun))].nouns;
    return int(std::find(nouns.begin(), nouns.end(), noun) - nouns.begin());
}

} // namespace detail

using namespace detail;

// Entry i is accessory group i: AccessoryLink::group indexes this array, and kGroupSources[i]
// names the nouns its members are drawn from. id is the group's written name and term its term id.
const std::array<AccessoryGroup, kAccessoryGroupCount> kAccessoryGroups = {{
    {"RECOMMENDED", TRecommended},
    {"Ventile", TValve},
    {"Befestigungen", TMountingAttachments},
    {"Verschraubungen", TFitting},
    {"Sensoren", TSensor},
    {"Kabel", TCable},
    {"Schlaeuche", TTubing},
    {"Schalldaempfer", TSilencer},
    {"Regler", TPressureRegulator},
    {"Filter", TFilter},
    {"Greifer", TGripper},
    {"Vakuumerzeuger", TVacuumGenerator},
    {"Sauggreifer", TSuctionCup},
    {"Stecker", TConnector},
    {"Stossdaempfer", TShockAbsorber},
    {"Ventilinseln", TValveTerminal},
    {"Zylinder", TCylinder},
    {"Halterungen", TBracket},
    {"Dichtungen", TSeals},
    {"Ersatzteile", TSpareParts},
    {"Adapter", TAdapters},
    {"Kupplungen", TCouplings},
    {"Werkzeuge", TTools},
    {"Abdeckungen", TCovers},
    {"Anschlussplatten", TSubBases},
    {"Dokumentation", TDocumentation},
    {"Software", TSoftware},
}};

} // namespace kx::catgen
