#include "engine/alloc/counting/HeapCounting.h"

#include "engine/alloc/HeapCounter.h"

#include <execinfo.h>
#include <link.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>

// The program defines the C allocation functions itself, so every library it loads calls these; they count
// and hand the work to the C library's own allocator, which stays the one that frees.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* memory);
}

namespace {

std::atomic<std::uint64_t> g_Allocations{0};
std::atomic<std::uint64_t> g_Box2DAllocations{0};
std::atomic<std::uint64_t> g_ProgramAllocations{0};
std::atomic<int> g_Traces{0};
// Writing a stack may itself allocate (the unwinder loads on first use); those do not trace again.
thread_local bool t_InTrace = false;

void WriteStack() {
    if (t_InTrace) return;
    t_InTrace = true;
    void* frames[24];
    const int depth = backtrace(frames, 24);
    static constexpr char kHeader[] = "-- allocation:\n";
    if (write(STDERR_FILENO, kHeader, sizeof kHeader - 1) < 0) errno = 0;
    backtrace_symbols_fd(frames + 2, depth - 2, STDERR_FILENO);
    t_InTrace = false;
}

// Where code lies, found once before main (these are loaded with the program). Each allocator calls
// malloc directly, so the caller's address tells whose allocation it is: the program's own code (or the C++
// runtime's new, which the program's code calls), the physics library's, or anyone else's (the GL driver).
struct CodeRange {
    std::uintptr_t Begin = 0, End = 0;
    bool Holds(const void* address) const {
        const auto a = reinterpret_cast<std::uintptr_t>(address);
        return a >= Begin && a < End;
    }
};

struct CodeRanges {
    CodeRange Program, Cxx, Box2D;
};

CodeRange& RangeFor(CodeRanges& ranges, const char* name) {
    if (!name || !*name) return ranges.Program;  // the program itself comes first, without a name
    return std::strstr(name, "libbox2d") ? ranges.Box2D : ranges.Cxx;
}

CodeRanges FindCode() {
    CodeRanges ranges;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            const char* name = info->dlpi_name;
            const bool wanted = !name || !*name || std::strstr(name, "libbox2d") || std::strstr(name, "libstdc++");
            if (!wanted) return 0;
            CodeRange& range = RangeFor(*static_cast<CodeRanges*>(out), name);
            if (range.End) return 0;  // the first match is the one in use
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
                range.Begin = info->dlpi_addr + segment.p_vaddr;
                range.End = range.Begin + segment.p_memsz;
            }
            return 0;
        },
        &ranges);
    return ranges;
}

const CodeRanges g_Code = FindCode();

void Count(const void* caller) {
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_Code.Box2D.Holds(caller))
        g_Box2DAllocations.fetch_add(1, std::memory_order_relaxed);
    else if (g_Code.Program.Holds(caller) || g_Code.Cxx.Holds(caller))
        g_ProgramAllocations.fetch_add(1, std::memory_order_relaxed);
    if (g_Traces.load(std::memory_order_relaxed) > 0) WriteStack();
}

}  // namespace

std::optional<Engine::HeapAllocations> Engine::HeapAllocationCount() {
    return HeapAllocations{HeapCounting::All(), HeapCounting::Program()};
}

std::uint64_t Engine::HeapCounting::All() {
    return g_Allocations.load(std::memory_order_relaxed);
}

std::uint64_t Engine::HeapCounting::Program() {
    return g_ProgramAllocations.load(std::memory_order_relaxed);
}

std::uint64_t Engine::HeapCounting::Box2D() {
    return g_Box2DAllocations.load(std::memory_order_relaxed);
}

namespace {

bool TraceAsked() {
    static const bool asked = std::getenv("PINFALL_BENCH_TRACE_ALLOCATIONS") != nullptr;
    return asked;
}

}  // namespace

Engine::HeapCounting::Trace::Trace() {
    if (TraceAsked()) g_Traces.fetch_add(1);
}

Engine::HeapCounting::Trace::~Trace() {
    if (TraceAsked()) g_Traces.fetch_sub(1);
}

extern "C" {

void* malloc(std::size_t size) {
    Count(__builtin_return_address(0));
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
    Count(__builtin_return_address(0));
    return __libc_calloc(count, size);
}

void* realloc(void* memory, std::size_t size) {
    Count(__builtin_return_address(0));
    return __libc_realloc(memory, size);
}

void free(void* memory) {
    __libc_free(memory);
}

void* memalign(std::size_t alignment, std::size_t size) {
    Count(__builtin_return_address(0));
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    Count(__builtin_return_address(0));
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** memory, std::size_t alignment, std::size_t size) {
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    Count(__builtin_return_address(0));
    void* block = __libc_memalign(alignment, size);
    if (!block && size != 0) return ENOMEM;
    *memory = block;
    return 0;
}

}  // extern "C"
