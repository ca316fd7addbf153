#include "layrix/LayerTree.h"

#include <new>

namespace layrix {

LayerTree::LayerTree() {
    // Touch the pool first, so that it is made before this tree and a tree
    // that lives in static storage is gone before the pool is.
    common::libraryBlockPool();
    auto* root = new LayerBlock(0);
    blocks_.Add(root);
    makeRecord(*root, 0);
}

LayerTree::~LayerTree() {
    for (LayerBlock* block : blocks_) {
        for (LayerSlot& slot : block->slots) freeRecord(slot);
        delete block;
    }
}

LayerRecord* LayerTree::makeRecord(LayerBlock& block, std::int32_t slotIndex) {
    LayerSlot& slot = block.slots[slotIndex];
    freeRecord(slot);
    void* memory = common::BlockPoolAlloc(sizeof(LayerRecord));
    if (!memory) return nullptr;
    slot.record = new (memory) LayerRecord;
    slot.record->layerId = block.layerId(slotIndex);
    // A slot handed out again must not inherit the mouse state of its last layer.
    slot.hover = HoverState{};
    ++live_;
    return slot.record;
}

void LayerTree::freeRecord(LayerSlot& slot) {
    if (!slot.record) return;
    slot.record->~LayerRecord();
    common::BlockPoolFree(slot.record);
    slot.record = nullptr;
    --live_;
}

LayerBlock* LayerTree::blockOf(std::int32_t layerId) const {
    if (layerId < 0 || layerId > highest_) return nullptr;
    return blocks_[std::uint32_t(layerId / 2)];
}

LayerSlot* LayerTree::slotOf(std::int32_t layerId) const {
    LayerBlock* block = blockOf(layerId);
    return block ? &block->slots[layerId & 1] : nullptr;
}

LayerRecord* LayerTree::find(std::int32_t layerId) const {
    LayerSlot* slot = slotOf(layerId);
    return slot ? slot->record : nullptr;
}

std::int32_t LayerTree::allocate() {
    std::int32_t layerId;
    bool reused = freeIds_.count() > 0;
    if (reused) {
        layerId = std::int32_t(freeIds_[freeIds_.count() - 1]);
    } else {
        if (highest_ == INT32_MAX) return -1;
        layerId = highest_ + 1;
        // The block may be there already, made for this LayerID by a call
        // whose record the pool then refused.
        if (std::uint32_t(layerId / 2) == blocks_.count()) {
            auto* block = new (std::nothrow) LayerBlock(layerId / 2);
            if (!block || !blocks_.Add(block)) {
                delete block;
                return -1;
            }
        }
    }
    LayerBlock& block = *blocks_[std::uint32_t(layerId / 2)];
    if (!makeRecord(block, layerId & 1)) return -1;
    if (reused)
        freeIds_.RemoveAt(freeIds_.count() - 1);
    else
        highest_ = layerId;
    join(*blocks_[0], 0, block, layerId & 1);
    return layerId;
}

void LayerTree::join(LayerBlock& parent, std::int32_t parentSlot, LayerBlock& child, std::int32_t childSlot) {
    LayerSlot& list = parent.slots[parentSlot];
    LayerRecord& record = *child.slots[childSlot].record;
    record.parentBlock = &parent;
    record.parentSlot = parentSlot;
    std::uint32_t count = list.childBlocks.count();
    std::uint32_t position = count;
    // Most layers join behind all their siblings; only search when they do not.
    auto priorityAt = [&](std::uint32_t k) { return list.childBlocks[k]->slots[list.childSlots[k]].record->priority; };
    if (count > 0 && priorityAt(count - 1) > record.priority) {
        position = 0;
        while (priorityAt(position) <= record.priority) ++position;
    }
    if (list.childBlocks.InsertAt(position, &child)) {
        if (!list.childSlots.InsertAt(position, std::uint32_t(childSlot))) list.childBlocks.RemoveAt(position);
    }
}

void LayerTree::leave(LayerBlock& child, std::int32_t childSlot) {
    LayerRecord& record = *child.slots[childSlot].record;
    if (!record.parentBlock) return;
    LayerSlot& list = record.parentBlock->slots[record.parentSlot];
    // Searched from both ends at once: the layers that leave are mostly the
    // first (a group emptied) or the last (a layer just added and moved).
    auto isChild = [&](std::uint32_t k) {
        return list.childBlocks[k] == &child && list.childSlots[k] == std::uint32_t(childSlot);
    };
    std::uint32_t front = 0;
    std::uint32_t back = list.childBlocks.count();
    std::uint32_t found = UINT32_MAX;
    while (front < back && found == UINT32_MAX) {
        if (isChild(front))
            found = front;
        else if (isChild(--back))
            found = back;
        else
            ++front;
    }
    if (found != UINT32_MAX) {
        list.childBlocks.RemoveAt(found);
        list.childSlots.RemoveAt(found);
    }
    record.parentBlock = nullptr;
}

bool LayerTree::isAncestorOrSelf(std::int32_t candidateId, std::int32_t layerId) const {
    // A layer without children is nobody's ancestor: a new layer joins a
    // parent at any depth without a walk up the tree.
    if (candidateId != layerId) {
        const LayerSlot* candidate = find(candidateId) ? slotOf(candidateId) : nullptr;
        if (!candidate || candidate->childBlocks.count() == 0) return false;
    }
    for (LayerRecord* r = find(layerId); r;) {
        if (r->layerId == candidateId) return true;
        r = r->parentBlock ? r->parentBlock->slots[r->parentSlot].record : nullptr;
    }
    return false;
}

bool LayerTree::setParent(std::int32_t layerId, std::int32_t parentId) {
    LayerRecord* record = find(layerId);
    LayerRecord* parent = find(parentId);
    if (!record || !parent || layerId == 0 || isAncestorOrSelf(layerId, parentId)) return false;
    LayerBlock& block = *blockOf(layerId);
    leave(block, layerId & 1);
    join(*blockOf(parentId), parentId & 1, block, layerId & 1);
    return true;
}

void LayerTree::setPriority(std::int32_t layerId, std::int32_t priority) {
    LayerRecord* record = find(layerId);
    if (!record) return;
    record->priority = priority;
    if (LayerBlock* parent = record->parentBlock) {
        std::int32_t parentSlot = record->parentSlot;
        LayerBlock& block = *blockOf(layerId);
        leave(block, layerId & 1);
        join(*parent, parentSlot, block, layerId & 1);
    }
}

bool LayerTree::isLocked(std::int32_t layerId) const {
    for (LayerRecord* r = find(layerId); r;) {
        if (r->lockWord != 0) return true;
        r = r->parentBlock ? r->parentBlock->slots[r->parentSlot].record : nullptr;
    }
    return false;
}

bool LayerTree::remove(std::int32_t layerId) {
    LayerRecord* record = find(layerId);
    if (!record || layerId == 0 || isLocked(layerId)) return false;
    detach(layerId);
    return true;
}

void LayerTree::removeAllBelow(std::int32_t layerId, const std::function<void(std::int32_t)>& beforeEach) {
    if (!find(layerId) || isLocked(layerId)) return;
    // A list of pending layers instead of recursion, so that a tree of any
    // depth empties: each entry holds a layer's children as they were when
    // it was reached and how many of them have been taken. Every layer
    // reached is free of locks above it, so none is looked up again.
    struct Pending {
        std::int32_t layerId;
        std::vector<std::int32_t> children;
        std::size_t next = 0;
    };
    std::vector<Pending> pending;
    pending.push_back({layerId, children(layerId)});
    while (!pending.empty()) {
        Pending& top = pending.back();
        if (top.next == top.children.size()) {
            const std::int32_t done = top.layerId;
            pending.pop_back();
            if (pending.empty()) break; // the layer itself stays
            beforeEach(done);
            detach(done);
            continue;
        }
        const std::int32_t child = top.children[top.next++];
        const LayerRecord* record = find(child);
        if (!record || record->lockWord != 0) continue; // stays, with its subtree
        pending.push_back({child, children(child)});
    }
}

// Takes a layer out: its children (those still there) move to its parent.
void LayerTree::detach(std::int32_t layerId) {
    LayerRecord* record = find(layerId);
    LayerBlock& block = *blockOf(layerId);
    LayerBlock* parent = record->parentBlock;
    std::int32_t parentSlot = record->parentSlot;
    for (std::int32_t childId : children(layerId)) {
        LayerBlock& childBlock = *blockOf(childId);
        leave(childBlock, childId & 1);
        join(*parent, parentSlot, childBlock, childId & 1);
    }
    leave(block, layerId & 1);
    freeIds_.Add(std::uint32_t(layerId));
    freeRecord(block.slots[layerId & 1]);
}

std::vector<std::int32_t> LayerTree::children(std::int32_t layerId) const {
    std::vector<std::int32_t> ids;
    LayerSlot* slot = find(layerId) ? slotOf(layerId) : nullptr;
    if (!slot) return ids;
    for (std::uint32_t k = 0; k < slot->childBlocks.count(); ++k)
        ids.push_back(slot->childBlocks[k]->layerId(std::int32_t(slot->childSlots[k])));
    return ids;
}

LayerPosition LayerTree::absolutePosition(std::int32_t layerId) const {
    LayerPosition sum;
    for (LayerRecord* r = find(layerId); r;) {
        sum.x += r->x;
        sum.y += r->y;
        r = r->parentBlock ? r->parentBlock->slots[r->parentSlot].record : nullptr;
    }
    return sum;
}

} // namespace layrix
