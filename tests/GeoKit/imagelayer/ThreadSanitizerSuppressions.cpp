// Under ThreadSanitizer, two reports that come from libraries built without it and are not races of ours:
// - GDAL creates its mutexes lazily under one global mutex and takes each new one before releasing the global one
//   (CPLCreateOrAcquireMutexEx); the sanitizer reports a lock-order inversion whenever such a mutex is taken again.
//   GDAL never takes the global mutex while holding another one, so there is no deadlock.
// - A thread pool (the kit's shared one, a file view's own), when destroyed or shrunk, joins its idle threads through
//   Qt's own futex-based locks, which the sanitizer does not see, and then reports the destruction of a thread's wait
//   condition as a race with the thread's last wait on it.
// They are silenced here so that real reports stand out. (Shared by the raster tests of GeoKit and ECWKit.)
#if defined(__SANITIZE_THREAD__)
extern "C" const char* __tsan_default_suppressions()
{
    return "deadlock:CPLCreateOrAcquireMutexEx\n"
           "race:QWaitCondition::~QWaitCondition\n";
}
#endif
