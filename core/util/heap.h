// Zero-filled blocks for the engine's texts and records. The seam lets tests
// make the next allocations or frees fail, so the out-of-memory paths can be
// exercised.
#pragma once

#include <cstddef>

namespace rosk::heap {

void* Alloc(std::size_t bytes);  // zero-filled; nullptr on failure
bool Free(void* block);          // false when the free was refused
// For containers that allocate on their own: false when the seam says this
// allocation fails (counts like one Alloc).
bool CanAllocate();

// Test seam: the next allocation after `skip` successful ones fails (and all
// after it while `failAll`); a negative skip turns failures off.
void FailAllocAfter(long skip, bool failAll = false);
void RefuseFrees(bool refuse);

}  // namespace rosk::heap
