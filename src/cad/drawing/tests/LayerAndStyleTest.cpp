/*
 * Checks the layer and text style tables, which follow one scheme: a clear with the standard flag
 * leaves one current entry, lookups return the last match, and guarded entries refuse deletion
 * with a warning. Replacing the current entry empties the document's reference to it. Whether an
 * entry is used depends on the entities in blocks and on the tree; the tests add the former with
 * AddBlockEntity and stand in for the latter with functions in doc.TreeWalks. Dialog answers are
 * queued before the call that asks, and the questions are read back afterwards.
 */
#include "TableTestSupport.h"

#include "platform/RuntimeErrors.h"

namespace {

using LayerTest = DocumentTest;

TEST_F(LayerTest, ClearWithTheStandardFlagLeavesLayerZeroCurrent) {
    TCAD_LayerList& layers = *doc.Layers;
    layers.NewLayer("A");
    layers.Clear(true);
    ASSERT_EQ(layers.Count(), 1);
    const TCAD_Layer* zero = layers.GetLayer(0);
    EXPECT_EQ(zero->Name(), QStringLiteral("0"));
    EXPECT_EQ(zero->ID(), 0);
    EXPECT_EQ(zero->ColIndex(), 7);
    EXPECT_EQ(zero->LinetypeIndex(), 0);
    EXPECT_TRUE(zero->Visible());
    // Layer zero gets no handle, unlike the standard line types, which take theirs from the seed.
    EXPECT_TRUE(zero->Handle().isEmpty());
    EXPECT_EQ(doc.CurrentLayer(), zero);
    EXPECT_EQ(layers.UniObjectID(), -2);

    // Without the standard flag nothing is left to be current, so the reference has to go together
    // with the entries.
    layers.Clear(false);
    EXPECT_EQ(layers.Count(), 0);
    EXPECT_EQ(doc.CurrentLayer(), nullptr);
}

TEST_F(LayerTest, NewLayersTakeTheSmallestFreeIDAndLookupsTheLastMatch) {
    TCAD_LayerList& layers = *doc.Layers;
    EXPECT_EQ(layers.GetLocalFree_LayerID(), 0);
    // Overwrites the IDs given on creation to leave a gap at 2, which the next new layer must
    // fill.
    for (int id : {0, 1, 3})
        layers.NewLayer(QStringLiteral("L%1").arg(id))->SetID(id);
    TCAD_Layer* again = layers.NewLayer("L1");
    EXPECT_EQ(again->ID(), 2);
    EXPECT_EQ(layers.Count(), 4);
    EXPECT_EQ(layers.IndexOfName("L1"), 3);
    EXPECT_EQ(layers.GetLayer_ByName("L1"), again);
    // Duplicate IDs are accepted as well; index 3 now hides layer zero from every lookup by ID
    // below.
    again->SetID(0);
    EXPECT_EQ(layers.IndexOfID(0), 3);
    EXPECT_EQ(layers.GetLayer_ByID(0), again);
    EXPECT_EQ(doc.LayerByID(0), again);
    EXPECT_EQ(layers.IndexOfName("l1"), -1);
    EXPECT_EQ(layers.GetLayer_ByHandle("x"), nullptr);
    EXPECT_THROW(layers.GetLayer(4), EListIndexOutOfRange);
    // A bad index throws, whereas a guarded layer only makes Delete return false.
    EXPECT_THROW(layers.Delete(-1), EListIndexOutOfRange);
}

TEST_F(LayerTest, DeletingLayerZeroOrTheCurrentLayerIsRefusedWithAWarning) {
    TCAD_LayerList& layers = *doc.Layers;
    layers.Clear(true);
    layers.NewLayer("A");
    // With the current layer at index 2, the refusal at index 0 can come only from the guard on
    // layer zero, and each guard is checked on its own.
    doc.SetCurrentLayer(layers.NewLayer("Current"));
    for (int index : {0, 2}) {
        EXPECT_FALSE(layers.Delete(index)) << index;
        EXPECT_EQ(layers.Count(), 3);
    }
    ASSERT_EQ(dialogs->asked().size(), 2u);
    EXPECT_EQ(dialogs->asked()[0].kind, platform::MessageKind::Warning);
    EXPECT_EQ(dialogs->asked()[0].buttons, platform::dbOK);
    EXPECT_EQ(AskedTexts(), (QStringList{"Can not delete layer", "Can not delete layer"}));

    EXPECT_EQ(layers.Remove("missing"), -1);
    EXPECT_EQ(layers.Remove("A"), 1);
    EXPECT_EQ(layers.Count(), 2);
}

TEST_F(LayerTest, AssignCopiesAfterTheStandardLayer) {
    TCAD_LayerList source(&doc);
    source.NewLayer("0")->SetColIndex(3);
    TCAD_Layer* walls = source.NewLayer("Walls");
    walls->SetID(9);
    walls->SetHandle("2F");
    walls->SetVisible(false);
    // Assign starts from a fresh standard layer and appends the source's two, so the name 0
    // appears twice and three layers result.
    doc.Layers->Assign(&source);
    TCAD_LayerList& layers = *doc.Layers;
    ASSERT_EQ(layers.Count(), 3);
    EXPECT_EQ(layers.GetLayer(0)->Name(), QStringLiteral("0"));
    EXPECT_EQ(layers.GetLayer(1)->Name(), QStringLiteral("0"));
    EXPECT_EQ(layers.GetLayer(1)->ColIndex(), 3);
    EXPECT_EQ(layers.GetLayer(2)->ID(), 9);
    EXPECT_FALSE(layers.GetLayer(2)->Visible());
    // ID, colour and visibility are copied, but the handle 2F is not.
    EXPECT_TRUE(layers.GetLayer(2)->Handle().isEmpty());
    EXPECT_EQ(doc.CurrentLayer(), layers.GetLayer(0));

    // A null source empties the table completely; not even the standard layer is left.
    doc.Layers->Assign(nullptr);
    EXPECT_EQ(layers.Count(), 0);
    EXPECT_EQ(doc.CurrentLayer(), nullptr);
}

TEST_F(LayerTest, RemoveEmptyLayersAsksForEveryUnusedLayer) {
    TCAD_LayerList& layers = *doc.Layers;
    layers.Clear(true);
    for (const char* name : {"A", "B", "InBlock", "InTree", "C"})
        layers.NewLayer(name);
    // Makes one layer used through a block; the function below makes another used through the
    // tree, so neither may be asked about.
    AddBlockEntity(layers.GetLayer_ByName("InBlock")->ID());
    const std::int32_t treeLayer = layers.GetLayer_ByName("InTree")->ID();
    doc.TreeWalks.IsLayerUsed = [treeLayer](std::int32_t id) { return id == treeLayer; };
    EXPECT_TRUE(layers.GetLayer_ByName("InTree")->IsLayerUsed());
    EXPECT_TRUE(layers.GetLayer_ByName("InBlock")->IsLayerUsed());

    // Answers are taken in the order of the questions: yes for A and B, no for C.
    dialogs->answerNext(platform::dbYes);
    dialogs->answerNext(platform::dbYes);
    dialogs->answerNext(platform::dbNo);
    // The result is 0 although A and B are deleted, so it is not a count of removed layers. B
    // directly follows A and must still be asked about once A is gone.
    EXPECT_EQ(layers.Remove_Empty_Layers(), 0);
    EXPECT_EQ(AskedTexts(), (QStringList{"Soll der Layer A wirklich gelöscht werden ?",
                                         "Soll der Layer B wirklich gelöscht werden ?",
                                         "Soll der Layer C wirklich gelöscht werden ?"}));
    EXPECT_EQ(dialogs->asked()[0].buttons, platform::dbYes | platform::dbNo);
    QStringList left;
    for (int i = 0; i < layers.Count(); ++i)
        left << layers.GetLayer(i)->Name();
    EXPECT_EQ(left, (QStringList{"0", "InBlock", "InTree", "C"}));
}

TEST_F(LayerTest, FreeingTheCurrentLayerClearsTheDocumentsReference) {
    TCAD_LayerList& layers = *doc.Layers;
    layers.Clear(true);
    doc.SetCurrentLayer(layers.NewLayer("Current"));
    // Frees the layer that the document holds as current; without the reset its pointer would
    // dangle.
    layers.SetLayer(1, std::make_unique<TCAD_Layer>("Replacement", &layers));
    EXPECT_EQ(doc.CurrentLayer(), nullptr);
    // The next entity made with the current values takes the first layer.
    EXPECT_EQ(doc.CurrentLayerID(), 0);
    EXPECT_EQ(doc.CurrentLayer(), layers.GetLayer(0));
}

using StyleTest = DocumentTest;

TEST_F(StyleTest, ClearWithTheStandardFlagLeavesStandardCurrent) {
    TCAD_StyleList& styles = *doc.Styles;
    styles.NewStyle("Other");
    styles.Clear(true);
    ASSERT_EQ(styles.Count(), 1);
    const TCAD_Style* standard = styles.Get(0);
    EXPECT_EQ(standard->Name, QStringLiteral("Standard"));
    EXPECT_EQ(standard->ID, 0);
    EXPECT_EQ(standard->Height, 0);
    EXPECT_EQ(standard->WidthFactor, 0.0);
    EXPECT_EQ(doc.CurrentStyle(), standard);
    EXPECT_EQ(styles.UniObjectID(), -5);
}

TEST_F(StyleTest, LookupsGiveTheLastMatchAndDeletionIsGuarded) {
    TCAD_StyleList& styles = *doc.Styles;
    styles.Clear(true);
    TCAD_Style* first = styles.NewStyle("Text");
    TCAD_Style* second = styles.NewStyle("Text");
    EXPECT_EQ(first->ID, 1);
    EXPECT_EQ(second->ID, 2);
    second->Handle = "3A";
    EXPECT_EQ(styles.IndexOfName("Text"), 2);
    EXPECT_EQ(styles.GetStyle_ByHandle("3A"), second);
    // Handles compare by case too, so 3a does not find 3A.
    EXPECT_EQ(styles.IndexOfHandle("3a"), -1);

    EXPECT_FALSE(styles.Delete(0));
    doc.SetCurrentStyle(first);
    // Index 1 is refused as the current style; index 2 is neither standard nor current and may go.
    EXPECT_FALSE(styles.Delete(1));
    EXPECT_EQ(AskedTexts(), (QStringList{"Can not delete style", "Can not delete style"}));
    EXPECT_TRUE(styles.Delete(2));
    EXPECT_EQ(styles.Count(), 2);
    EXPECT_THROW(styles.Get(2), EListIndexOutOfRange);

    // Index 1 is still the current style, so replacing it must reset the reference just as for
    // layers.
    styles.Put(1, std::make_unique<TCAD_Style>("New", &styles));
    EXPECT_EQ(doc.CurrentStyle(), nullptr);
}

TEST_F(StyleTest, AStyleIsUsedByTextsInBlocksAndInTheTree) {
    TCAD_StyleList& styles = *doc.Styles;
    styles.Clear(true);
    TCAD_Style* inBlock = styles.NewStyle("InBlock");
    TCAD_Style* inTree = styles.NewStyle("InTree");
    TCAD_Style* unused = styles.NewStyle("Unused");
    // The first argument is a layer ID, the second a style name: texts refer to their style by
    // name, and the tree function is asked by name as well, not by ID.
    AddBlockEntity(0, "InBlock");
    doc.TreeWalks.IsStyleUsed = [](const QString& name) { return name == QLatin1String("InTree"); };
    EXPECT_TRUE(inBlock->IsStyleUsed());
    EXPECT_TRUE(inTree->IsStyleUsed());
    EXPECT_FALSE(unused->IsStyleUsed());
}

} // namespace
