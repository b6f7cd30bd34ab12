#pragma once

#include <string>

// The words the sample catalogue is made of, in every product language. Descriptions, tree-node
// names and accessory-group names are composed from them, so each language block reads as its
// own language instead of a copy of the English one.

namespace kx::catgen {

inline constexpr int kProductLanguages = 31; // blocks of PRODUCTSTRINGS, 1-based
inline constexpr int kNodeLanguages = 26;    // lines per node of NODENAMES and per group of ACCTXT
inline constexpr int kEnglishProductLanguage = 6;
inline constexpr int kGermanProductLanguage = 4;

enum Term : int
{
    // Product nouns. Their order is part of the designation-id scheme (id = noun*45 + qualifier*5 +
    // material), so appending is fine but reordering changes every description.
    TCylinder,
    TValve,
    TValveTerminal,
    TSensor,
    TGripper,
    TVacuumGenerator,
    TSuctionCup,
    TPressureRegulator,
    TFilter,
    TSilencer,
    TFitting,
    TTubing,
    TCable,
    TConnector,
    TShockAbsorber,
    TBracket,
    // Qualifiers.
    TStandard,
    TCompact,
    TMiniature,
    TReinforced,
    TLightweight,
    THighTemperature,
    TLowTemperature,
    TFoodGrade,
    TExplosionProof,
    // Materials.
    TAluminium,
    TStainlessSteel,
    TPlastic,
    TBrass,
    TGalvanisedSteel,
    // Product-tree headings.
    TProducts,
    TDrives,
    TVacuumTechnology,
    TAirPreparation,
    TConnectionTechnology,
    TElectricalConnection,
    TAccessories,
    // Accessory groups that are not a product noun.
    TRecommended,
    TMountingAttachments,
    TSeals,
    TSpareParts,
    TAdapters,
    TCouplings,
    TTools,
    TCovers,
    TSubBases,
    TDocumentation,
    TSoftware,
    kTermCount
};

inline constexpr int kNounCount = 16;
inline constexpr int kQualifierCount = 9;
inline constexpr int kMaterialCount = 5;
inline constexpr int kFirstQualifier = TStandard;
inline constexpr int kFirstMaterial = TAluminium;

// The term in product language 1..31 (UTF-8).
const char* term(int termIndex, int productLanguage);

// The product-language block whose words a node language (1..26) uses; both numbering schemes
// come from the language table of the interface strings.
int productLanguageOfNodeLanguage(int nodeLanguage);

// How the parts of a composed name are joined in a product language.
const char* listSeparator(int productLanguage);

// Description of designation j (0-based) in a product language: noun, qualifier and material.
std::string designationText(int designation, int productLanguage);

} // namespace kx::catgen
