/*
 * Runs vzeroupper on x86 processors that have AVX, and does nothing on others or other
 * architectures.
 */
#include "MyVectorState.h"

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx"))) static void clearUpperState()
{
    __builtin_ia32_vzeroupper();
}

void MyClearVectorUpperState()
{
    // Asked once; without AVX the instruction is illegal.
    static const bool hasAvx = __builtin_cpu_supports("avx");
    if (hasAvx)
        clearUpperState();
}
#else
void MyClearVectorUpperState()
{
}
#endif
