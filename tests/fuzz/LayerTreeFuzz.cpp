// The compositor's layer tree under any sequence of calls a caller by name
// may make: layers added, moved between parents, reordered, locked, removed
// and drawn. Input: operations, each a byte followed by its values.
// Layer numbers are taken near the ones in use, so that most calls reach a
// layer; sizes stay small, so that only the tree is put to the test.
//
// Properties: no call fails or crashes; every live layer hangs in the tree
// exactly once under a live parent, its siblings ordered by priority; the
// layer count tells the truth; the root stays.
#include "FuzzInput.h"

#include "layrix/Compositor.h"
#include "platform/lang/MessageService.h"

#include <set>
#include <vector>

namespace {

using layrix::Compositor;

std::int32_t layerNear(FuzzInput& input, const Compositor& compositor) {
    auto& tree = const_cast<Compositor&>(compositor).tree();
    return std::int32_t(input.below(std::uint32_t(tree.highestId()) + 3)) - 1;
}

std::int32_t small(FuzzInput& input) { return std::int8_t(input.byte()); }

// Walks the tree from the root without recursion and checks its shape.
void checkTree(Compositor& compositor) {
    layrix::LayerTree& tree = compositor.tree();
    VELMORA_FUZZ_CHECK(tree.find(0) != nullptr);
    std::set<std::int32_t> seen{0};
    std::vector<std::int32_t> pending{0};
    while (!pending.empty()) {
        const std::int32_t parent = pending.back();
        pending.pop_back();
        const std::vector<std::int32_t> children = tree.children(parent);
        for (std::size_t k = 0; k < children.size(); ++k) {
            const layrix::LayerRecord* child = tree.find(children[k]);
            VELMORA_FUZZ_CHECK(child != nullptr);
            VELMORA_FUZZ_CHECK(child->parentBlock != nullptr);
            VELMORA_FUZZ_CHECK(child->parentBlock->layerId(child->parentSlot) == parent);
            if (k > 0) VELMORA_FUZZ_CHECK(tree.find(children[k - 1])->priority <= child->priority);
            VELMORA_FUZZ_CHECK(seen.insert(children[k]).second);
            pending.push_back(children[k]);
        }
    }
    VELMORA_FUZZ_CHECK(std::int32_t(seen.size()) == compositor.StatisticsGetLayerCount());
    for (std::int32_t id = 0; id <= tree.highestId(); ++id)
        VELMORA_FUZZ_CHECK((tree.find(id) != nullptr) == (seen.count(id) == 1));
}

void render(Compositor& compositor) {
    constexpr std::int32_t kWidth = 24, kHeight = 16, kStride = kWidth * 3;
    std::vector<std::uint8_t> pixels(kStride * kHeight);
    VELMORA_FUZZ_CHECK(compositor.RenderTo(pixels, kWidth, kHeight, kStride, 24));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::RecordingMessageService boxes; // bad bitmap numbers show their list's message
    FuzzInput input(data, size);
    Compositor compositor;
    for (int i = 0; i < 3; ++i) {
        const std::int32_t id = compositor.CreateBitmap(1 + input.byte() % 16, 1 + input.byte() % 16);
        for (int p = 0; p < 4; ++p) compositor.SetPixelBitmap(id, p, p, 0x00FFFFFFu >> (8 * (i % 3)));
    }
    const std::int32_t blur = compositor.CreateBitmapEffect(1);
    compositor.SetBitmapEffectParameter(blur, 1, 2);

    while (!input.done()) {
        const int op = input.byte() % 20;
        const std::int32_t layer = layerNear(input, compositor);
        switch (op) {
        case 0: compositor.AddLayer(small(input) % 5); break;
        case 1: compositor.AddLayerBitmapAndAlpha(small(input) % 5, small(input) % 5); break;
        case 2: compositor.AddLayerGroup(); break;
        case 3: compositor.RemoveLayer(layer); break;
        case 4: compositor.RemoveAllSubLayers(layer); break;
        case 5: compositor.SetLayerParent(layer, layerNear(input, compositor)); break;
        case 6: compositor.SetLayerPriorityWithinParent(layer, small(input)); break;
        case 7: compositor.LockLayer(layer, input.byte() % 2 ? u"a" : u"b"); break;
        case 8: compositor.UnlockLayer(layer, input.byte() % 2 ? u"a" : u"b"); break;
        case 9: compositor.MoveLayer(layer, small(input), small(input)); break;
        case 10: compositor.SetLayerSize(layer, small(input), small(input)); break;
        case 11: compositor.SetLayerVisibility(layer, input.byte() % 5); break;
        case 12: compositor.SetLayerRenderMode(layer, input.byte() % 16); break;
        case 13: compositor.SetLayerClipping(layer, input.byte() % 2); break;
        case 14: compositor.SetLayerBitmapEffect(layer, blur); break;
        case 15: compositor.SetLayerBitmap(layer, small(input) % 5); break;
        case 16: compositor.SetLayerBorder(layer, true, input.byte() % 4, input.byte() % 2, 0xFF); break;
        case 17: compositor.SetViewportOrigin(small(input), small(input)); break;
        case 18: render(compositor); break;
        default:
            if (input.byte() % 8 == 0) compositor.ClearLayers();
            checkTree(compositor);
        }
    }
    checkTree(compositor);
    render(compositor);
    return 0;
}
