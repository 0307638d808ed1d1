/*
 * Wraps calloc and free with switches that make either one fail on request; with no switch set,
 * calls go straight through.
 */
#include "util/heap.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace rosk::heap {

namespace {
std::atomic<long> g_allocSkip{-1};
std::atomic<bool> g_failAll{false};
std::atomic<bool> g_refuseFrees{false};
// Blocks whose free was refused; released when refusing stops, so tests do not leak.
std::mutex g_refusedLock;
std::vector<void*> g_refused;
}  // namespace

bool CanAllocate() {
  // A countdown: with skip at 2, two calls succeed and the third fails. It then drops to -1, back
  // to normal, or stays at 0 when later calls are to fail as well.
  long skip = g_allocSkip.load(std::memory_order_relaxed);
  if (skip < 0) return true;
  if (skip == 0) {
    if (!g_failAll.load(std::memory_order_relaxed)) g_allocSkip.store(-1);
    return false;
  }
  g_allocSkip.store(skip - 1);
  return true;
}

void* Alloc(std::size_t bytes) {
  if (!CanAllocate()) return nullptr;
  // A zero size still asks for one byte, so nullptr can only mean failure.
  return std::calloc(bytes == 0 ? 1 : bytes, 1);
}

bool Free(void* block) {
  if (block == nullptr) return true;
  if (g_refuseFrees.load(std::memory_order_relaxed)) {
    std::lock_guard<std::mutex> lock(g_refusedLock);
    g_refused.push_back(block);
    return false;
  }
  std::free(block);
  return true;
}

void FailAllocAfter(long skip, bool failAll) {
  g_failAll.store(failAll);
  g_allocSkip.store(skip);
}

void RefuseFrees(bool refuse) {
  g_refuseFrees.store(refuse);
  if (refuse) return;
  std::lock_guard<std::mutex> lock(g_refusedLock);
  for (void* block : g_refused) std::free(block);
  g_refused.clear();
}

}  // namespace rosk::heap
