// Under ThreadSanitizer, a report that comes from a library built without it and is not a race of ours: GDAL
// creates its mutexes lazily under one global mutex and takes each new one before releasing the global one
// (CPLCreateOrAcquireMutexEx); the sanitizer reports a lock-order inversion whenever such a mutex is taken again.
// GDAL never takes the global mutex while holding another one, so there is no deadlock. It is silenced here so that
// real reports stand out, whether or not the suppressions file is given. (Shared by the raster tests of GeoKit and
// ECWKit.)
#if defined(__SANITIZE_THREAD__)
extern "C" const char* __tsan_default_suppressions()
{
    return "deadlock:CPLCreateOrAcquireMutexEx\n";
}
#endif
